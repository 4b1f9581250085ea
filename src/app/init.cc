// `quorvel init DIR --company NAME [--password PW] [--pkg A|B|F|P] [--today YYMMDD]`: creates a
// company's data directory: the data store, the company record and every data file registered
// with a creator (common/data_file_registry.h), all in one unit of work. It never touches a
// directory that already holds a data store.
//
// The first operator (security line 1, rank 1) gets the password given, or the one asked on
// the terminal without echo (twice). There is no built-in password.

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "platform/clock.h"
#include "platform/private_files.h"

namespace qrv {

namespace {

constexpr const char* kInitHelp =
    "init DIR --company NAME [--password PW] [--pkg A|B|F|P] [--today YYMMDD]: create a new "
    "company in DIR (the password of operator 1 is asked without echo when not given)";

struct InitArgs {
  std::string directory;
  std::string company;
  std::optional<std::string> password;
  char pkg = 'A';
  std::string today;
};

int fail(const std::string& message) {
  std::cerr << "quorvel init: " << message << "\n";
  return 2;
}

// Reads one line from the terminal without echo; nullopt at end of input.
std::optional<std::string> askHidden(const char* prompt) {
  std::cerr << prompt << std::flush;
  termios old{};
  bool tty = ::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty) {
    termios quiet = old;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  bool got = static_cast<bool>(std::getline(std::cin, line));
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::cerr << "\n";
  }
  if (!got) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A password fits the 4-character field, is not blank (a blank password would let anyone in)
// and holds only printable characters that the password window can take.
std::string passwordProblem(const std::string& pw) {
  if (pw.empty() || pw.find_first_not_of(' ') == std::string::npos)
    return "the password must not be empty";
  if (pw.size() > 4) return "the password has at most 4 characters";
  for (char c : pw)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
      return "the password may hold only printable characters";
  return {};
}

// The open period is this month: CO-LAST-PERIOD is the month before (12 in January), with the
// fiscal year ending in December of this year.
CompanyRec newCompany(const InitArgs& args, const std::string& today) {
  CompanyRec rec = blankCompanyRec();
  int yy = std::stoi(today.substr(0, 2));
  int month = std::stoi(today.substr(2, 2));
  rec.setText(CO_PKG_TYPE, std::string(1, args.pkg));
  rec.setText(CO_ACCT_METHOD, "C");
  rec.setText(CO_NAME, args.company);
  rec.setNumber(CO_FY_END_YEAR, yy);
  rec.setNumber(CO_FY_END_MONTH, 12);
  rec.setNumber(CO_LAST_PERIOD, month == 1 ? 12 : month - 1);
  rec.setNumber(CO_COLOR_1, 65);
  rec.setNumber(CO_COLOR_2, 65);
  rec.setText(CO_CHECK_TYPE, "1");
  rec.setText(CompanyRec::securityField(SEC_LAST_NAME, 0), "OPERATOR");
  rec.setText(CompanyRec::securityField(SEC_RANK, 0), "1");
  return rec;
}

int runInit(const std::vector<std::string>& argv) {
  InitArgs args;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      std::string prefix = std::string(name) + "=";
      if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
      if (a != name) return std::nullopt;
      if (i + 1 >= argv.size()) throw std::invalid_argument(std::string(name) + " needs a value");
      return argv[++i];
    };
    try {
      if (auto v = value("--company")) {
        args.company = *v;
      } else if (auto v = value("--password")) {
        args.password = *v;
      } else if (auto v = value("--pkg")) {
        if (v->size() != 1 || std::string_view("ABFP").find((*v)[0]) == std::string_view::npos)
          return fail("--pkg is one of A, B, F or P");
        args.pkg = (*v)[0];
      } else if (auto v = value("--today")) {
        if (!validDate(*v)) return fail("--today is YYMMDD, a date that exists");
        args.today = *v;
      } else if (a.rfind("--", 0) == 0) {
        return fail("unknown option " + a);
      } else if (args.directory.empty()) {
        args.directory = a;
      } else {
        return fail("one directory only (" + a + ")");
      }
    } catch (const std::invalid_argument& e) {
      return fail(e.what());
    }
  }
  if (args.directory.empty()) return fail("name the data directory: init DIR --company NAME");
  if (args.company.find_first_not_of(' ') == std::string::npos)
    return fail("--company NAME is required");
  if (args.company.size() > 30) return fail("the company name has at most 30 characters");

  std::filesystem::path dir(args.directory);
  std::error_code ec;
  if (DataStore::existsIn(dir)) {
    // A store with any data file in it is a company (or what is left of one): never touched.
    // An empty one (left by a run started in the wrong directory) may be filled.
    try {
      if (!DataStore::open(dir)->files().empty())
        return fail(dir.string() + " already holds a company; nothing was changed");
    } catch (const StoreError& e) {
      return fail(dir.string() + " holds a data store that cannot be read (" + e.what() +
                  "); nothing was changed");
    }
  }

  if (!args.password) {
    auto first = askHidden("Password of operator 1 (1 to 4 characters): ");
    if (!first) return fail("no password given");
    if (std::string problem = passwordProblem(*first); !problem.empty()) return fail(problem);
    auto again = askHidden("The same password again: ");
    if (!again || *again != *first) return fail("the two passwords differ; nothing was created");
    args.password = *first;
  }
  if (std::string problem = passwordProblem(*args.password); !problem.empty()) return fail(problem);

  std::string today = Clock(args.today).today();
  InitContext context{newCompany(args, today), today, {}};
  context.passwords.set(context.company, 0, *args.password);

  bool madeDirectory = !std::filesystem::exists(dir, ec);
  bool madeStore = !DataStore::existsIn(dir);
  if (!createPrivateDirectory(dir)) return fail("cannot make the directory " + dir.string());
  try {
    auto store = DataStore::open(dir);
    UnitOfWork unit(*store);
    for (const DataFileEntry* entry : DataFileRegistry::instance().creators())
      entry->create(*store, context);
    unit.commit();
  } catch (const std::exception& e) {
    // Nothing half-made stays: the unit rolled back; the empty store goes too.
    if (madeStore) DataStore::removeFrom(dir);
    if (madeDirectory) std::filesystem::remove(dir, ec);
    return fail(std::string("could not create the company: ") + e.what());
  }
  std::cout << "Created company \"" << args.company << "\" in " << dir.string() << "\n";
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("init", qrv::kInitHelp, qrv::runInit)
