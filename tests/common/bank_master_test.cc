// The bank account's master record (read or create, the update after a check or deposit, the
// other bank account of a transfer) and the check-number test, on a real data store.

#include "common/bank_master.h"

#include <gtest/gtest.h>

#include "common/data_files.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// An account number is the main account times 1000 plus the sub account, so 01000-000 is 1000000.
constexpr std::int64_t kChecking = 1000000;  // 01000-000
constexpr std::int64_t kSavings = 1010000;   // 01010-000

// Before each test, empty "27" transaction and master files are made by opening each for output
// and closing it, so the bank functions find the files with no records.
class BankMasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const FileLayout& layout :
         {transFileLayout(transFileName("27")), masterFileLayout(masterFileName("27"))}) {
      DataFile file(*s.store, layout);
      ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
      ASSERT_EQ(file.close(), fs::kOk);
    }
  }

  // Reads the account's whole-account record as it now stands on disk.
  AcctMstr onDisk(std::int64_t account) {
    AcctMstr rec = AcctMstr::create(kWholeAccount, account);
    (void)master.open(OpenMode::Input);
    EXPECT_EQ(master.read(rec), fs::kOk);
    master.close();
    return rec;
  }

  // Type "2" marks a check and "V" a void; each call adds one record to the "27" transaction file.
  void writeCheck(int period, std::int64_t bank, std::int64_t number, bool voided = false) {
    TransFile t = TransFile::blank();
    t.setNumber(TXN_PERIOD, period);
    t.setNumber(TXN_BANK_ACCT, bank);
    t.setText(TXN_TYPE, "2");
    t.setNumber(TXN_NUMBER, number);
    if (voided) t.setText(TXN_VOID, "V");
    (void)transactions.open(OpenMode::InputOutput);
    (void)transactions.write(t);
    transactions.close();
  }

  // Declared before the files, since master and transactions are built from s.env and members are
  // set up in declaration order.
  test::ScriptedEnv s;
  MasterFile master{s.env, "27"};
  TransactionFile transactions = TransactionFile::ofYear(s.env, "27");
};

TEST_F(BankMasterTest, FirstUseOfABankAccountCreatesItsRecordAtZero) {
  AcctMstr rec;
  ASSERT_EQ(readOrCreateBankMaster(master, kChecking, rec), fs::kOk);
  // Enterprise 999 marks the whole-account record.
  EXPECT_EQ(rec.number(MST_ENTERPRISE), 999);
  EXPECT_EQ(rec.number(MST_MAIN_ACCT), 1000);
  EXPECT_EQ(rec.number(MST_SUB_ACCT), 0);
  EXPECT_EQ(rec.number(MST_TEMP_BALANCE), 0);
  EXPECT_EQ(rec.number(MST_LAST_CHECK), 0);  // the next check proposed is 1
  EXPECT_EQ(onDisk(kChecking), rec);

  // Read again: the record as it now stands, not a second one.
  ASSERT_EQ(postToBankMaster(master, kChecking, BankEntry::Deposit, 1, 5000).message, "");
  AcctMstr again;
  // After a 50.00 deposit, the second read returns that same record with its balance, not a fresh
  // one at zero.
  ASSERT_EQ(readOrCreateBankMaster(master, kChecking, again), fs::kOk);
  EXPECT_EQ(again.number(MST_TEMP_BALANCE), 5000);
}

TEST_F(BankMasterTest, MissingMasterFileAnswers30) {
  MasterFile other(s.env, "28");
  AcctMstr rec;
  // Status 30 is a missing file. Each bank entry point reports it as its status, and the
  // check-number test does the same for a missing transaction file.
  EXPECT_EQ(readOrCreateBankMaster(other, kChecking, rec), fs::kMissing);
  EXPECT_EQ(postToBankMaster(other, kChecking, BankEntry::Check, 1, 100).status, fs::kMissing);
  EXPECT_EQ(depositIntoOtherBank(other, kSavings, 100).status, fs::kMissing);
  TransactionFile noTx = TransactionFile::ofYear(s.env, "28");
  EXPECT_EQ(checkNumberTest(noTx, kChecking, 1, 1).status, fs::kMissing);
}

TEST_F(BankMasterTest, CheckAndDepositUpdateTheBalanceAsItIsOnDisk) {
  AcctMstr shown;
  ASSERT_EQ(readOrCreateBankMaster(master, kChecking, shown), fs::kOk);
  // Another operator deposits 250.00 after this one read the balance (0.00).
  ASSERT_EQ(postToBankMaster(master, kChecking, BankEntry::Deposit, 7, 25000).message, "");
  // The check re-reads the record, so it lands on the 250.00 another operator deposited rather
  // than the 0.00 shown: 250.00 - 123.45 = 126.55.
  MasterUpdate u = postToBankMaster(master, kChecking, BankEntry::Check, 101, 12345);
  EXPECT_EQ(u.message, "");
  EXPECT_EQ(u.balance, 25000 - 12345);
  AcctMstr rec = onDisk(kChecking);
  EXPECT_EQ(rec.number(MST_TEMP_BALANCE), 12655);
  EXPECT_EQ(rec.number(MST_LAST_CHECK), 101);
  EXPECT_EQ(rec.number(MST_LAST_DEPOSIT), 7);
  // A voided check moves only the last check number, and the balance stays 126.55.
  EXPECT_EQ(postVoidedCheck(master, kChecking, 102).balance, 12655);
  EXPECT_EQ(onDisk(kChecking).number(MST_LAST_CHECK), 102);
}

TEST_F(BankMasterTest, UpdateOfAMissingRecordChangesNothing) {
  // A missing record comes back as a message with status kOk, and no record is created.
  MasterUpdate u = postToBankMaster(master, kChecking, BankEntry::Check, 1, 100);
  EXPECT_EQ(u.status, fs::kOk);
  EXPECT_EQ(u.message, "MASTER FILE REC NOT FOUND");
  AcctMstr probe = AcctMstr::create(kWholeAccount, kChecking);
  (void)master.open(OpenMode::Input);
  EXPECT_EQ(master.read(probe), fs::kNotFound);
  master.close();
}

TEST_F(BankMasterTest, BalanceThatWouldNotFitIsRefused) {
  AcctMstr rec;
  ASSERT_EQ(readOrCreateBankMaster(master, kChecking, rec), fs::kOk);
  // 99999999999 is the largest balance that fits. One more cent is refused, and the record, its
  // last deposit number included, is not rewritten.
  ASSERT_EQ(postToBankMaster(master, kChecking, BankEntry::Deposit, 1, 99999999999).message, "");
  MasterUpdate u = postToBankMaster(master, kChecking, BankEntry::Deposit, 2, 1);
  EXPECT_EQ(u.message, kBalanceOutOfRange);
  EXPECT_EQ(onDisk(kChecking).number(MST_TEMP_BALANCE), 99999999999);
  EXPECT_EQ(onDisk(kChecking).number(MST_LAST_DEPOSIT), 1);
}

TEST_F(BankMasterTest, TransferRaisesTheOtherAccountAndNumbersItsDeposit) {
  // The first transfer creates the record. Deposits are numbered on from the last one, 1 then 2,
  // and the balance is 100.00 + 25.50 = 125.50.
  TransferDeposit first = depositIntoOtherBank(master, kSavings, 10000);  // no record yet
  EXPECT_EQ(first.message, "");
  EXPECT_EQ(first.depositNumber, 1);
  TransferDeposit second = depositIntoOtherBank(master, kSavings, 2550);
  EXPECT_EQ(second.depositNumber, 2);
  AcctMstr rec = onDisk(kSavings);
  EXPECT_EQ(rec.number(MST_TEMP_BALANCE), 12550);
  EXPECT_EQ(rec.number(MST_LAST_DEPOSIT), 2);

  // The generated deposit takes the low five digits of the new number.
  rec.setNumber(MST_LAST_DEPOSIT, 123456);
  (void)master.open(OpenMode::InputOutput);
  (void)master.rewrite(rec);
  master.close();
  // 123456 + 1 = 123457, so the deposit takes 23457 while the record keeps the full number.
  EXPECT_EQ(depositIntoOtherBank(master, kSavings, 1).depositNumber, 23457);
  EXPECT_EQ(onDisk(kSavings).number(MST_LAST_DEPOSIT), 123457);
}

TEST_F(BankMasterTest, NonCashChangeMovesOnlyTheBalanceAndCreatesAMissingRecord) {
  // The first change creates the record at -25.00. The 1.00 check brings it to -26.00, and +100.00
  // brings it to 74.00.
  MasterUpdate first = changeBankBalance(master, kSavings, -2500);  // no record yet
  EXPECT_EQ(first.message, "");
  EXPECT_EQ(first.balance, -2500);
  ASSERT_EQ(postToBankMaster(master, kSavings, BankEntry::Check, 41, 100).message, "");
  EXPECT_EQ(changeBankBalance(master, kSavings, 10000).balance, 7400);
  AcctMstr rec = onDisk(kSavings);
  EXPECT_EQ(rec.number(MST_TEMP_BALANCE), 7400);
  EXPECT_EQ(rec.number(MST_LAST_CHECK), 41) << "no number changes";
  EXPECT_EQ(rec.number(MST_LAST_DEPOSIT), 0);
  EXPECT_EQ(rec.number(MST_LAST_OTHER), 0);

  // 74.00 plus 99999999999 cents would not fit, so the balance stays 74.00.
  MasterUpdate tooMuch = changeBankBalance(master, kSavings, 99999999999);
  EXPECT_EQ(tooMuch.message, kBalanceOutOfRange);
  EXPECT_EQ(onDisk(kSavings).number(MST_TEMP_BALANCE), 7400);
}

TEST_F(BankMasterTest, CheckNumberTestLooksOnlyAtTheSameBankAccount) {
  writeCheck(3, kChecking, 100);
  struct Case {
    std::int64_t bank;
    std::int64_t number;
    int openPeriod;
    std::string_view message;
  };
  // Check 100 is in period 3. The same bank with period 3 open says already used, a later open
  // period says prior month, and another bank or another number passes.
  const Case cases[] = {
      /* 1 */ {kChecking, 100, 3, "CHECK # ALREADY USED"},
      /* 2 */ {kChecking, 100, 4, "CHECK # USED- PRIOR MTH"},
      /* 3 */ {kSavings, 100, 3, ""},  // two bank accounts may use one number
      /* 4 */ {kChecking, 101, 3, ""},
      /* 5 */ {kChecking, 99, 3, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    CheckNumberResult r = checkNumberTest(transactions, c.bank, c.number, c.openPeriod);
    EXPECT_EQ(r.status, fs::kOk) << "case " << n;
    EXPECT_EQ(r.message, c.message) << "case " << n;
  }
}

TEST_F(BankMasterTest, CheckNumberTestFindsTheNumberBehindAnotherAccountsCheck) {
  // Checking's check 100 sorts first (period 1); savings used 100 too, in period 2.
  writeCheck(1, kChecking, 100);
  writeCheck(2, kSavings, 100);
  writeCheck(2, kSavings, 55, true);  // a voided check's number is used too
  // The search for savings' check 100 must get past checking's check with the same number. The
  // same savings check counts as a prior month with period 3 open and as this month with period 2
  // open.
  EXPECT_EQ(checkNumberTest(transactions, kSavings, 100, 3).message, "CHECK # USED- PRIOR MTH");
  EXPECT_EQ(checkNumberTest(transactions, kSavings, 100, 2).message, "CHECK # ALREADY USED");
  EXPECT_EQ(checkNumberTest(transactions, kSavings, 55, 2).message, "CHECK # ALREADY USED");
  // Deposits with the same number are not checks.
  TransFile d = TransFile::blank();
  d.setNumber(TXN_PERIOD, 2);
  d.setNumber(TXN_BANK_ACCT, kChecking);
  d.setText(TXN_TYPE, "1");
  d.setNumber(TXN_NUMBER, 300);
  (void)transactions.open(OpenMode::InputOutput);
  (void)transactions.write(d);
  transactions.close();
  // Checking's deposit 300 does not make check 300 a used number.
  EXPECT_EQ(checkNumberTest(transactions, kChecking, 300, 2).message, "");
}

TEST_F(BankMasterTest, UnexpectedStatusEndsTheRunNamingTheFile) {
  writeCheck(3, kChecking, 100);
  TransFile same = TransFile::blank();
  same.setNumber(TXN_PERIOD, 3);
  same.setNumber(TXN_BANK_ACCT, kChecking);
  same.setText(TXN_TYPE, "2");
  same.setNumber(TXN_NUMBER, 100);
  (void)transactions.open(OpenMode::InputOutput);
  try {
    (void)transactions.write(same);  // "22" is a file error on the transaction file
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.reason, "file error QRVTX27D.DAT 22");
  }
  EXPECT_FALSE(transactions.isOpen());
  EXPECT_NE(s.line(25).find("*** FILE QRVTX27D.DAT ERROR #"), std::string::npos) << s.line(25);
  (void)transactions.open(OpenMode::InputOutput);
  EXPECT_EQ(transactions.writeOrDuplicate(same), fs::kDuplicateKey);
  transactions.close();
}

}  // namespace
}  // namespace qrv
