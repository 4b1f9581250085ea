// `quorvel dump [--data DIR] [FILENAME] [--raw]`: the data files there, or every record of a data
// file on one line, for people and for checking. Each field of the file's registered layout as
// NAME=value: text in quotes with trailing spaces dropped (a byte that is not printable as \xNN),
// numbers as values (with their implied decimals), a field whose bytes are not a valid number as
// ?HEX. Passwords are shown as **** ("" when blank). --raw shows each record's bytes in hexadecimal
// instead.
//
//   #1 CO-PKG-TYPE="A" CO-ACCT-METHOD="C" ... CO-NAME="GREEN ACRES FARM" ... CO-COLOR-1=65 ...

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "common/data_file_registry.h"

namespace qrv {

namespace {

constexpr const char* kDumpHelp =
    "dump [--data DIR] [FILENAME] [--raw]: show every record of a data file, one a line, field "
    "by field (--raw: in hexadecimal); passwords masked. Without FILENAME: the data files";

int fail(const std::string& message, int code = 2) {
  std::cerr << "quorvel dump: " << message << "\n";
  return code;
}

std::string hex(ConstBytes bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 0x0F];
  }
  return out;
}

std::string textValue(std::string_view text) {
  std::string out = "\"";
  std::string trimmed = trimRight(text);
  for (char c : trimmed) {
    auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126 || c == '"' || c == '\\') {
      static const char* digits = "0123456789ABCDEF";
      out += "\\x";
      out += digits[b >> 4];
      out += digits[b & 0x0F];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string numberValue(std::int64_t value, int decimals) {
  if (decimals <= 0) return std::to_string(value);
  std::string digits =
      std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return (value < 0 ? "-" : "") + digits;
}

std::string fieldValue(ConstBytes record, const DumpField& f) {
  if (f.secret) {
    // The secret never shows; only whether there is one (a blank password is worth seeing).
    return trimRight(getText(record, f.field)).empty() ? "\"\"" : "****";
  }
  if (f.field.kind == FieldKind::Text) return textValue(getText(record, f.field));
  auto value = getNumber(record, f.field);
  if (!value) {
    if (f.field.offset + f.field.length > record.size()) return "?";
    return "?" + hex(record.subspan(f.field.offset, f.field.length));
  }
  return numberValue(*value, f.field.decimals);
}

int runDump(const std::vector<std::string>& args) {
  std::filesystem::path data = ".";
  std::string fileName;
  bool raw = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--raw") {
      raw = true;
    } else if (a == "--data") {
      if (i + 1 >= args.size()) return fail("--data needs a directory");
      data = args[++i];
    } else if (a.rfind("--data=", 0) == 0) {
      data = a.substr(7);
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown option " + a);
    } else if (fileName.empty()) {
      fileName = a;
    } else {
      return fail("one file at a time (" + a + ")");
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(data, ec) || !DataStore::existsIn(data))
    return fail("no company in " + data.string());
  if (fileName.empty()) {
    // The data files there, to choose from.
    try {
      for (const std::string& name : DataStore::open(data)->files()) std::cout << name << "\n";
    } catch (const StoreError& e) {
      return fail(e.what(), 1);
    }
    return 0;
  }
  const DataFileEntry* entry = DataFileRegistry::instance().find(fileName);
  if (!entry) return fail("no record layout is known for " + fileName);

  try {
    auto store = DataStore::open(data);
    FileLayout layout = entry->layout(fileName);
    DataFile file(*store, layout);
    FileStatus status = file.open(OpenMode::Input, LockMode::Shared);
    if (status == fs::kMissing) return fail(fileName + " does not exist (status 30)", 1);
    if (status == fs::kInUse) return fail(fileName + " is in use by another user (status 94)", 1);
    if (!(status == fs::kOk)) return fail(fileName + ": status " + std::string(status.str()), 1);
    ByteVector record(layout.recordSize, ' ');
    for (;;) {
      status = file.readNext(Bytes(record.data(), record.size()));
      if (status == fs::kEndOfFile) break;
      if (!status.ok()) return fail(fileName + ": status " + std::string(status.str()), 1);
      ConstBytes bytes(record.data(), record.size());
      std::string line;
      if (layout.organisation == Organisation::Relative)
        line = "#" + std::to_string(file.relativeKey()) + " ";
      if (raw) {
        // Hexadecimal is no mask: a password's bytes show as '*' here too.
        ByteVector shown(record);
        for (const DumpField& f : entry->fields) {
          if (!f.secret || trimRight(getText(bytes, f.field)).empty()) continue;
          std::fill_n(shown.begin() + static_cast<std::ptrdiff_t>(f.field.offset), f.field.length,
                      '*');
        }
        line += hex(ConstBytes(shown.data(), shown.size()));
      } else {
        for (std::size_t i = 0; i < entry->fields.size(); ++i) {
          if (i > 0) line += ' ';
          line += entry->fields[i].name + "=" + fieldValue(bytes, entry->fields[i]);
        }
      }
      std::cout << line << "\n";
    }
    (void)file.close();
  } catch (const StoreError& e) {
    return fail(e.what(), 1);
  }
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("dump", qrv::kDumpHelp, qrv::runDump)
