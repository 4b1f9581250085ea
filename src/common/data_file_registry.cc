/*
 * Keeps one process-wide list of data file entries, filled by the registration macro during static
 * initialization. find matches a name against each entry's pattern, ignoring letter case, where
 * '?' takes exactly one character. creators picks the entries that have a create function, ordered
 * by createOrder and then by pattern.
 */
#include "common/data_file_registry.h"

#include <algorithm>
#include <cctype>

namespace qrv {

// A function-local static, so the registry already exists when an add from another file's static
// initializer runs, whatever order the files initialize in.
DataFileRegistry& DataFileRegistry::instance() {
  static DataFileRegistry registry;
  return registry;
}

// Always answers true; the bool only gives the macro a variable to initialize. Duplicate patterns
// are kept.
bool DataFileRegistry::add(DataFileEntry entry) {
  entries_.push_back(std::move(entry));
  return true;
}

bool matchesFilePattern(std::string_view pattern, std::string_view name) {
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '?') continue;
    if (std::toupper(static_cast<unsigned char>(pattern[i])) !=
        std::toupper(static_cast<unsigned char>(name[i])))
      return false;
  }
  return true;
}

const DataFileEntry* DataFileRegistry::find(std::string_view fileName) const {
  const DataFileEntry* byPattern = nullptr;
  for (const DataFileEntry& e : entries_) {
    if (!matchesFilePattern(e.pattern, fileName)) continue;
    // An exact entry wins at once, even if a pattern entry matched earlier. Among patterns, the
    // first registered is kept.
    if (e.pattern.find('?') == std::string::npos) return &e;
    if (!byPattern) byPattern = &e;
  }
  return byPattern;
}

std::vector<const DataFileEntry*> DataFileRegistry::creators() const {
  std::vector<const DataFileEntry*> out;
  for (const DataFileEntry& e : entries_)
    if (e.create) out.push_back(&e);
  std::sort(out.begin(), out.end(), [](const DataFileEntry* a, const DataFileEntry* b) {
    return a->createOrder != b->createOrder ? a->createOrder < b->createOrder
                                            : a->pattern < b->pattern;
  });
  return out;
}

void createEmptyFile(DataStore& store, const FileLayout& layout) {
  DataFile file(store, layout);
  FileStatus status = file.open(OpenMode::Output, LockMode::Exclusive);
  if (!(status == fs::kOk))
    throw StoreError("cannot create " + layout.name + " (status " + std::string(status.str()) +
                     ")");
  (void)file.close();
}

void addRepeated(std::vector<DumpField>& fields, std::string_view name, Field first, int count,
                 int stride, bool secret) {
  for (int i = 0; i < count; ++i)
    fields.push_back(DumpField{std::string(name) + "(" + std::to_string(i + 1) + ")",
                               first.at(i, stride), secret});
}

}  // namespace qrv
