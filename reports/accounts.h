// The accounts a report reads: the current account as the hand-over names it and a second
// account combined with it, named as the menu's combine question takes a name (a name without
// drive or directory lies in the data path) and read by its own definition, index and
// transaction count. Each account's transactions are fetched in date order through
// formats::AccountRecords, which refuses a damaged account (formats::AccountDamage) before
// anything is read through it. An account's files are opened when it is first counted or read:
// the current account's once for the program's run, the second account's once for each report
// that reads it (the menu closes them), and again when it is named anew.
#pragma once

#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <utility>

#include "formats/account_records.h"
#include "formats/handover.h"

namespace reports {

// The second account as it was named and, once loaded, read.
struct SecondAccount {
  int account_count = 1;  // 1 the current account only, 2 combined
  std::string second_name, second_description;
  std::string second_dta, second_def, second_sor, second_bgt;
  int second_layout = 0;
  int second_count = 0;
};

enum class Account { kCurrent, kSecond };

// A record whose date is no date in the date format of the settings, met while the accounts
// check the dates (Accounts::check_dates).
struct UndatedRecord : std::runtime_error {
  UndatedRecord(std::string dta, int number, std::string text)
      : std::runtime_error("record " + std::to_string(number) + " of " + dta + " has no date"),
        file_name(std::move(dta)),
        record(number),
        date(std::move(text)) {}
  std::string file_name;  // the DOS name of the transaction file
  int record;             // the record's number in it
  std::string date;       // the date field as it stands
};

class Accounts {
 public:
  // Called when the second account's definition ends before its fourth item (the layout then
  // stays as it was): the interactive program beeps three times.
  using ShortDefinition = std::function<void()>;

  // The current account the hand-over's account part names (opened when it is first read),
  // its records' dates read in the format of the dates part; no second account. Both parts
  // must outlive the accounts.
  Accounts(const formats::HandOver::Account& account, const formats::HandOver::Dates& dates,
           ShortDefinition short_definition = {});
  Accounts(const Accounts&) = delete;
  Accounts& operator=(const Accounts&) = delete;

  // The number of transactions of the account: the hand-over's record count for the current
  // one, what load_second counted for the second. The current account's file is opened from
  // the hand-over at its first count or fetch, a combined second account is loaded at its
  // first; raises on damage.
  int count(Account account, std::source_location where = std::source_location::current());
  // The i-th transaction (from 1) in date order; its bytes stay valid until the account's next
  // fetch. Raises on damage, and UndatedRecord for a record without a date while the dates are
  // checked.
  formats::Record fetch(Account account, int i,
                        std::source_location where = std::source_location::current()) {
    // The current account's records, once open, straight from its file's window.
    if (account == Account::kCurrent && current_records_.is_open() && !check_dates_) {
      return current_records_.fetch(i, where);
    }
    return fetch_opening(account, i, where);
  }
  // Opens the current account's file now (as its first count would); raises on damage.
  void open_current(std::source_location where = std::source_location::current());
  // From now on a record whose date is no date stops the report (UndatedRecord) instead of
  // being printed as it stands: for the command line, whose tables give dates as ISO dates.
  void check_dates() { check_dates_ = true; }

  const SecondAccount& second() const { return second_; }
  bool combined() const { return second_.account_count == 2; }
  // Names the second account; only a definition that can be opened and read changes it
  // (raising otherwise). An empty name leaves one account.
  void name_second(const std::string& typed);
  // The name alone forgotten, while the combine question asks for a new one: what was
  // loaded stays until a name is given.
  void drop_second_name() { second_.second_name.clear(); }
  // No second account, as at start-up; its files closed.
  void forget_second();
  // Reads the second account's definition, index and transaction count; raises on damage.
  void load_second();

  void close_current() { current_records_.close(); }
  // The second account's files closed: the next report that reads it loads it again.
  void close_second();

 private:
  formats::Record fetch_opening(Account account, int i, std::source_location where);
  void read_second_definition();
  formats::AccountFileNames current_file_names() const;
  formats::Record checked(Account account, int i, formats::Record record) const;
  // The second account loaded for its first count or read.
  void load_second_when_named();

  const formats::HandOver::Account& account_;
  const formats::HandOver::Dates& dates_;
  ShortDefinition short_definition_;
  SecondAccount second_;
  bool second_loaded_ = false;
  formats::AccountRecords current_records_;
  formats::AccountRecords second_records_;
  bool check_dates_ = false;
};

}  // namespace reports
