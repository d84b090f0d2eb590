// Reports 4 and 5 as rows: the register's beginning and running balances over every record,
// the voided checks left out, the uncleared transactions by column with their totals, and a
// visitor that stops the reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/registers.h"
#include "tests/reports/reports_fixture.h"

namespace {

using reports_fixture::check;
using reports_fixture::deposit;
using reports_fixture::Txn;

// Seven records on an opening balance of 100, with an index that differs from the record order, so
// a reader going by record number would give other rows and running balances.
class RegisterTest : public reports_fixture::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    reports_fixture::Account a{.opening_balance = 100};
    a.txns = {
        check("12-15-90", "10.00"),
        deposit("01-05-91", "50.00"),
        check("01-10-91", ".00", {}, "VOID"),  // a voided check
        {'A', "", "02-01-91", "ATM", "5.00"},
        {'E', "", "02-02-91", "ATM deposit", "3.00", "", {}, true},
        check("01-20-91", "7.25", {}, "Late entry"),  // in the index after February
        check("04-01-91", "1.00"),
    };
    a.txns[1].cleared = true;
    a.order = {1, 2, 3, 4, 5, 6, 7};
    // After this swap the order is 1 2 3 6 5 4 7, after the next one 1 2 3 6 4 5 7: record 6 moves
    // ahead while 4 and 5 keep their own order.
    std::swap(a.order[3], a.order[5]);  // 01-20-91 before 02-01-91
    std::swap(a.order[4], a.order[5]);
    make_current(a);
  }
};

// The rows as texts: "begin BALANCE", "DATE AMOUNT(+ for money in) BALANCE [x]".
class RegisterLines : public reports::RegisterRows {
 public:
  // A negative stop_after lets the reading run to its end; a positive one allows that many rows,
  // the beginning balance counted as one of them.
  explicit RegisterLines(int stop_after = -1) : stop_after_(stop_after) {}
  bool beginning_balance(double balance) override {
    rows.push_back("begin " + std::to_string(balance));
    return listed();
  }
  bool line(const reports::RegisterLine& l) override {
    rows.push_back(std::string(l.date.substr(0, 5)) + (l.money_in ? " +" : " -") +
                   std::to_string(l.value) + " " + std::to_string(l.balance) +
                   (l.cleared ? " x" : ""));
    return listed();
  }
  std::vector<std::string> rows;

 private:
  int stop_after_;
  // Both callbacks add their row before asking this, so with stop_after 2 the second row is kept
  // and the false goes back with it.
  bool listed() { return stop_after_ < 0 || static_cast<int>(rows.size()) < stop_after_; }
};

// Rows are compared as texts, so an expected amount has to pass through the same six-decimal
// formatting as the rows themselves.
std::string money(double v) { return std::to_string(v); }

// The balance runs in index order: 100 - 10 = 90, + 50 = 140, - 7.25 = 132.75, - 5 = 127.75, + 3 =
// 130.75, - 1 = 129.75. Records before the range still count, so a range from February begins at
// 132.75.
TEST_F(RegisterTest, BalancesRunOverEveryRecordAndOnlyTheRangeIsListed) {
  struct Case {
    const char* low;
    const char* high;
    int stop_after;
    std::vector<std::string> rows;
  } cases[] = {
      {"01-01-91",
       "03-31-91",
       -1,
       {"begin " + money(90), "01-05 +" + money(50) + " " + money(140) + " x",
        "01-20 -" + money(7.25) + " " + money(132.75), "02-01 -" + money(5) + " " + money(127.75),
        "02-02 +" + money(3) + " " + money(130.75) + " x"}},
      {"02-01-91",
       "12-31-91",
       -1,
       {"begin " + money(132.75), "02-01 -" + money(5) + " " + money(127.75),
        "02-02 +" + money(3) + " " + money(130.75) + " x",
        "04-01 -" + money(1) + " " + money(129.75)}},
      {"06-01-91", "06-30-91", -1, {}},  // nothing listed: no balance
      {"01-10-91", "01-10-91", -1, {}},  // the voided check alone
      {"01-01-91",
       "03-31-91",
       2,
       {"begin " + money(90), "01-05 +" + money(50) + " " + money(140) + " x"}},
      {"01-01-91", "03-31-91", 1, {"begin " + money(90)}},  // stopped at the balance
  };
  for (const Case& c : cases) {
    set_range(c.low, c.high);
    RegisterLines lines(c.stop_after);
    reports::register_rows(run(), lines);
    EXPECT_EQ(lines.rows, c.rows) << c.low << " to " << c.high << ", " << c.stop_after;
  }
}

class UnclearedLines : public reports::UnclearedRows {
 public:
  bool line(const reports::UnclearedLine& l) override {
    rows.push_back(std::string(l.date.substr(0, 5)) + (l.deposit ? " deposit " : " check ") +
                   std::to_string(l.value));
    // With stop_after at 0 this is true for every line, since rows already holds at least the one
    // just added.
    return rows.size() != stop_after;
  }
  void totals(const reports::UnclearedTotals& t) override {
    rows.push_back("totals " + std::to_string(t.checks) + " " + std::to_string(t.deposits));
  }
  std::vector<std::string> rows;
  std::size_t stop_after = 0;
};

// Both deposits in the range are cleared, which leaves 0 + 7.25 + 5 = 12.25 for the checks, the
// ATM withdrawal among them, and 0 for the deposits.
TEST_F(RegisterTest, UnclearedRowsLeaveOutTheClearedAndTotalEachColumn) {
  set_range("01-01-91", "03-31-91");
  UnclearedLines lines;
  reports::uncleared_rows(run(), lines);
  EXPECT_EQ(lines.rows,
            (std::vector<std::string>{"01-10 check " + money(0),  // a voided check is not cleared
                                      "01-20 check " + money(7.25), "02-01 check " + money(5),
                                      "totals " + money(12.25) + " " + money(0)}));
  UnclearedLines stopped;
  stopped.stop_after = 2;
  reports::uncleared_rows(run(), stopped);
  // A full reading gives four rows, so two mean that neither the third line nor the totals
  // arrived.
  EXPECT_EQ(stopped.rows.size(), 2u);  // no totals after a stop
}

}  // namespace
