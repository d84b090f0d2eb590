// Report 9 as rows: the activity log's entries item by item, their types by the hand-over's
// type numbers and their actions, an entry the log ends inside, and a stop that still reads
// the log to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/activity.h"
#include "tests/reports/reports_fixture.h"
#include "tests/support/dos_error.h"
#include "tests/support/headless_session.h"

namespace {

// Keeps each entry as one text with bars between the items, so that an empty item or a word's
// padding shows up in a comparison.
class ActivityLines : public reports::ActivityRows {
 public:
  bool entry(const reports::ActivityEntry& e) override {
    rows.push_back(std::string(reports::action_word(e.action)) + "|" + reports::type_word(e.type) +
                   "|" + e.number + "|" + e.date + "|" + e.payee + "|" + e.amount);
    // The row is added before the test, so the entry that reaches the limit is still kept: with
    // stop_after 1 the first entry is stored and false ends the listing. With 0 the answer stays
    // true, since the size is at least 1 here.
    return rows.size() != stop_after;
  }
  std::vector<std::string> rows;
  std::size_t stop_after = 0;
};

class ActivityTest : public reports_fixture::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    // The DOS name of the file that entries() writes under the host path; both lead to the same
    // file through the mapping of D:.
    settings.account.activity_log_name = "D:\\ACTIVITY.LOG";
  }
  // Replaces the log and collects into a new object, so no rows carry over from one call to the
  // next.
  std::vector<std::string> entries(const std::string& log, std::size_t stop_after = 0) {
    testing_support::write_file(data_dir + "/ACTIVITY.LOG", log);
    ActivityLines lines;
    lines.stop_after = stop_after;
    reports::activity_rows(run(), lines);
    return lines.rows;
  }
};

TEST_F(ActivityTest, EntriesAreReadItemByItemAndNamedByTheHandOversTypes) {
  // With 7 as the check type, the entry that starts with 7 reads as Check, while the one that
  // starts with 1 matches no type and gets eight blanks.
  settings.account.check_type = 7;  // the types are the hand-over's numbers
  // An entry's last item is its action: 1 Added, 2 Printed, 3 Voided, 5 Cleared, 7 Deleted. An 8
  // or a missing action gives ten blanks. The log that ends after three items still yields a row,
  // with payee and amount empty.
  struct Case {
    const char* what;
    std::string log;
    std::vector<std::string> rows;
  } cases[] = {
      {"every type",
       "7,\"101\",\"01-20-91\",\"Grocer\",\"40.00\",1\r\n2,\"\",\"02-10-91\",\"Pay\",\"9\",5\r\n"
       "3,\"\",\"x\",\"ATM\",\"1\",3\r\n4,\"\",\"y\",\"Dep\",\"2\",7\r\n1,\"\",\"z\",\"Old\",\"3\","
       "2\r\n",
       {"Added     |Check   |101|01-20-91|Grocer|40.00", "Cleared   |Deposit ||02-10-91|Pay|9",
        "Voided    |ATM W   ||x|ATM|1", "Deleted   |ATM Dep ||y|Dep|2",
        "Printed   |        ||z|Old|3"}},
      {"an action that is none, or none at all",
       "7,\"1\",\"d\",\"p\",\"a\",8\r\n7,\"2\",\"d\",\"p\",\"a\"\r\n",
       {"          |Check   |1|d|p|a", "          |Check   |2|d|p|a"}},
      {"an entry the log ends inside keeps its items",
       "2,\"5\",\"d\"",
       {"          |Deposit |5|d||"}},
      {"an empty log", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(entries(c.log), c.rows) << c.what;
}

TEST_F(ActivityTest, AStopListsNoMoreAndAMissingLogRaises) {
  const std::string log = "1,\"1\",\"d\",\"p\",\"a\",1\r\n1,\"2\",\"d\",\"p\",\"a\",1\r\n";
  // The log holds two entries, but the first answer of false keeps the second from being listed.
  EXPECT_EQ(entries(log, 1).size(), 1u);
  // No file of this name was written, so the run has to raise error 53 instead of giving an empty
  // list.
  settings.account.activity_log_name = "D:\\NONE.LOG";
  ActivityLines lines;
  EXPECT_EQ(testing_support::dos_error_of([&] { reports::activity_rows(run(), lines); }), 53);
}

}  // namespace
