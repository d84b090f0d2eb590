// The journal reader as tables: the headers and amounts ledger and hledger write, the lines it
// passes over, the ones it refuses with their line; the marks read back from any bytes; and a
// transaction changed after its record was carried whole, told from the record.
#include <gtest/gtest.h>

#include "imports/journal_marks.h"
#include "imports/journal_matching.h"
#include "imports/journal_reader.h"

namespace {

using imports::Journal;
using imports::read_journal;

// Reads headers and amounts from two tables, each row put into a small transaction of its own, so
// that a failing row names itself by its text.
TEST(JournalReader, HeadersAndAmountsAsThePeersWriteThem) {
  const struct {
    const char* text;
    int year, month, day;
    bool cleared, pending;
    // Optional, since a header without parentheses (nullopt) is told from one with empty
    // parentheses (an empty string). In "() (x) y" only the first pair is the code, and "(x)"
    // stays in the description; the second date after "=" is passed over.
    std::optional<std::string> code;
    const char* description;
    std::vector<std::string> comments;
  } headers[] = {
      {"2024-01-15 * (1001) CITY WATER ; june",
       2024,
       1,
       15,
       true,
       false,
       "1001",
       "CITY WATER",
       {"june"}},
      {"2024/1/5 ! Shop", 2024, 1, 5, false, true, std::nullopt, "Shop", {}},
      {"2024.01.05=2024.01.07 () (x) y", 2024, 1, 5, false, false, "", "(x) y", {}},
      {"1992-02-29 Leap\n    ; one\n    ; two",
       1992,
       2,
       29,
       false,
       false,
       std::nullopt,
       "Leap",
       {"one", "two"}},
  };
  for (const auto& h : headers) {
    // Two postings complete the transaction. They come after the row's text, so the indented
    // comments of the leap day row stand before the first posting and count as comments of the
    // transaction.
    const Journal j = read_journal(std::string(h.text) + "\n    a  $1\n    b\n");
    // problems[0] is read only when the check fails, that is when there is at least one problem:
    // gtest does not evaluate the streamed message of a check that passes.
    ASSERT_EQ(j.problems.size(), 0u) << h.text << j.problems[0].message;
    ASSERT_EQ(j.transactions.size(), 1u) << h.text;
    const imports::JournalTransaction& t = j.transactions[0];
    EXPECT_EQ(std::tie(t.year, t.month, t.day), std::tie(h.year, h.month, h.day)) << h.text;
    EXPECT_EQ(t.cleared, h.cleared) << h.text;
    EXPECT_EQ(t.pending, h.pending) << h.text;
    EXPECT_EQ(t.code, h.code) << h.text;
    EXPECT_EQ(t.description, h.description) << h.text;
    EXPECT_EQ(t.comments, h.comments) << h.text;
  }

  const struct {
    const char* amount;
    // Amounts are whole cents, and a posting without an amount is nullopt, not 0. "45.5" is 4550
    // and "1.500" is 150, since the last zero adds no fraction of a cent. Of "$5 = $100" only the
    // 5 before the balance assertion is taken.
    std::optional<long long> cents;
    const char* commodity;
  } amounts[] = {
      {"$45.00", 4500, "$"},
      {"-$45.00", -4500, "$"},
      {"$-45", -4500, "$"},
      {"45.5 USD", 4550, "USD"},
      {"$1,234.56", 123456, "$"},
      {"\"My Coin\" 5", 500, "My Coin"},
      {".5", 50, ""},
      {"$5 = $100", 500, "$"},
      {"", std::nullopt, ""},
      {"£3.10", 310, "£"},
      {"1.500", 150, ""},
      {"$2 ; a note", 200, "$"},
  };
  for (const auto& a : amounts) {
    const Journal j =
        read_journal(std::string("2024-01-01 x\n    Expenses:A  ") + a.amount + "\n    Assets:B\n");
    ASSERT_EQ(j.problems.size(), 0u) << a.amount << j.problems[0].message;
    const imports::JournalPosting& p = j.transactions.at(0).postings.at(0);
    EXPECT_EQ(p.account, "Expenses:A") << a.amount;
    EXPECT_EQ(p.cents, a.cents) << a.amount;
    EXPECT_EQ(p.commodity, a.commodity) << a.amount;
  }
}

// What is passed over must leave no transaction and no problem, including the indented lines that
// belong to a directive or a budget. The date 2024-13-01 would be refused anywhere else, which
// shows that the comment block is not read at all.
TEST(JournalReader, DeclarationsCommentsAndBudgetsArePassedOver) {
  const Journal j = read_journal(
      "\xEF\xBB\xBF; a comment\n# another\n* an org heading\naccount Assets:B\n  note x\n"
      "commodity $\n  format $1,000.00\nP 2024-01-01 EUR $1.10\ndecimal-mark .\n"
      "~ monthly\n    Expenses:A  $1\n    Assets:B\ncomment\n2024-13-01 not read\nend comment\n"
      "2024-01-02 real\n    Expenses:A  $1\n    Assets:B\n");
  EXPECT_EQ(j.problems.size(), 0u) << j.problems[0].message;
  ASSERT_EQ(j.transactions.size(), 1u);
  EXPECT_EQ(j.transactions[0].line, 16);
  EXPECT_EQ(j.transactions[0].postings[1].line, 18);
}

TEST(JournalReader, LinesItCannotTakeAreRefusedWithTheirLine) {
  // Each text has exactly one fault. Several are near neighbours of texts taken above: 1.001
  // against 1.500, and 29 February in 2023 against 1992. In the Latin-1 "caf\xE9" the last byte
  // would open a longer UTF-8 sequence that never comes.
  const struct {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"2024-13-01 x\n", 1, "the date 2024-13-01 is no date"},
      {"2023-02-29 x\n", 1, "the date 2023-02-29 is no date"},
      {"01/05 x\n", 1, "the date 01/05 has no year"},
      {"2024-01-01 x\n    a  $1 @ EUR 2\n", 2, "an amount with a price (@)"},
      {"2024-01-01 x\n    (virtual)  $1\n", 2, "a virtual posting"},
      {"2024-01-01 x\n    a  $--1\n", 2, "the amount $--1 cannot be read"},
      {"2024-01-01 x\n    a  $1.001\n", 2, "the amount 1.001 holds a fraction of a cent"},
      {"2024-01-01 x\n    a  1,23\n", 2, "the amount 1,23 cannot be read"},
      {"2024-01-01 (open x\n", 1, "the code in parentheses is not closed"},
      {"apply account Assets\n", 1, "the directive \"apply\" is not taken"},
      {"Y 2024\n", 1, "the directive \"Y\" is not taken"},
      {"= expr\n    a  $1\n", 1, "automated postings are not taken"},
      {"\n    stray\n", 2, "an indented line outside a transaction"},
      {"; fine\n2024-01-01 caf\xE9\n", 2, "the line is not UTF-8 text"},
      {"2024-01-01 x\n    ; brackenfolio record 1\n", 2, "a record mark that cannot be read"},
      {"; brackenfolio .DEF line x|\n", 1, "a mark of the account's files before"},
      {"; fine\n; brackenfolio account Assets:A\r\r\n", 2,
       "an account mark whose name holds a control character"},
      {"; brackenfolio account \n", 1, "an account mark without the account's name"},
  };
  for (const auto& c : cases) {
    const Journal j = read_journal(c.text);
    // Exactly one problem: a refused line must not set off further ones, for instance about the
    // posting that follows a refused header.
    ASSERT_EQ(j.problems.size(), 1u) << c.text;
    EXPECT_EQ(j.problems[0].line, c.line) << c.text;
    // Only the start is compared, so a message may go on with advice or details.
    EXPECT_TRUE(j.problems[0].message.starts_with(c.message)) << c.text << j.problems[0].message;
  }
}

// Every byte carried by a mark of the head comes back, blanks at the end and all.
TEST(JournalMarks, EveryByteComesBack) {
  // Fields are set to values that differ from a plain empty set of marks, so that one lost on the
  // way shows up.
  imports::AccountMarks m;
  m.asset = "Assets:CHECKING 2";
  m.layout = 1;
  m.day_first = true;
  m.transactions = 3;
  m.records = 5;
  std::string all;
  // The counter is an int because a char could not hold 256 and the loop would not end. The text
  // then has NUL, both line end characters and bytes that are not valid UTF-8, so the marks have
  // to encode them to stay within a text journal.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The bytes end in blanks, which a reader that trims its lines would lose. The flag in front
  // says whether the file was absent: here it was not, while `bgt` below is absent, which is
  // something else than empty.
  m.def = {false, "4.T\r\n" + all + "\r\nend  "};
  m.bgt = {true, ""};
  m.dta_records[5] = all + "  ";
  // Punctuation alone, which must come back as content and not be taken for part of a mark.
  m.dta_rest = "|%:[]";
  m.sor_absent = true;
  const Journal j = read_journal(imports::account_block(m));
  ASSERT_EQ(j.problems.size(), 0u) << j.problems[0].message;
  ASSERT_EQ(j.accounts.size(), 1u);
  const imports::AccountMarks& r = j.accounts[0];
  EXPECT_EQ(r.asset, m.asset);
  EXPECT_EQ(std::tie(r.layout, r.day_first, r.transactions, r.records),
            std::tie(m.layout, m.day_first, m.transactions, m.records));
  EXPECT_EQ(r.def.bytes, m.def.bytes);
  EXPECT_TRUE(r.bgt.absent);
  EXPECT_EQ(r.dta_records, m.dta_records);
  EXPECT_EQ(r.dta_rest, m.dta_rest);
  EXPECT_TRUE(r.sor_absent);
  // Written again, the marks give the same text, which also covers what the block holds but the
  // checks above do not compare one by one.
  EXPECT_EQ(imports::account_block(r), imports::account_block(m));
}

// A record carried whole stands for its transaction only while the transaction says what it
// said when it was written.
TEST(JournalMarks, ATransactionChangedAfterItsRecordWasCarriedIsRefused) {
  // The record has the same date, number, payee and amounts as the journal text below it, so that
  // the two describe one transaction.
  const std::string record =
      formats::record_bytes({' ', "1", "01-05-91", "HALF", ".50", "", {{"FOOD", ".50"}}, false}, 0);
  const std::string text = "1991-01-05 (1) HALF\n    Expenses:FOOD  $0.50\n    Assets:A  -$0.50\n";
  const imports::JournalTransaction fields = read_journal(text).transactions.at(0);
  // The digest is taken from the transaction as read without a mark. The mark then goes into the
  // text, so the order is fixed: read, digest, insert.
  const imports::RecordMark mark{3, ' ', record, imports::transaction_digest(fields)};
  // Puts the mark's line directly after the header, before the postings. The first newline ends
  // the header, and the + 1 keeps it with the header.
  const std::string marked = text.substr(0, text.find('\n') + 1) + imports::record_mark_line(mark) +
                             text.substr(text.find('\n') + 1);
  const imports::RecordTarget target{"Assets:A", 0, false, 1991, "$"};

  const Journal as_written = read_journal(marked);
  ASSERT_EQ(as_written.problems.size(), 0u) << as_written.problems[0].message;
  const imports::JournalTransaction& t = as_written.transactions.at(0);
  // Stops here if the mark was not read, since the next line looks into the optional.
  ASSERT_TRUE(t.mark.record);
  EXPECT_EQ(t.mark.record->kind, ' ');
  // The carried bytes come back although the digest was made before the mark was there, so the
  // mark's own line must not count towards the digest.
  EXPECT_EQ(imports::marked_record(t, target).bytes, record);

  std::string changed = marked;
  // The first "HALF" is the description, because the header stands before the mark. Only the
  // description changes; the mark keeps its old digest, which no longer fits.
  changed.replace(changed.find("HALF"), 4, "HALF OF IT");
  const imports::MarkedRecord refused =
      imports::marked_record(read_journal(changed).transactions.at(0), target);
  ASSERT_TRUE(refused.problem);
  // The refusal points at the transaction's header, not at the mark, and names record 3 by the
  // number the mark holds.
  EXPECT_EQ(refused.problem->line, 1);
  EXPECT_TRUE(refused.problem->message.starts_with("the transaction of record 3 was changed"));
}

}  // namespace
