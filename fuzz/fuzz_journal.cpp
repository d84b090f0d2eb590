// The journal export on any account: a definition, sort index, transaction file and code list
// (cut as for brack2_account) that read_account takes give a journal in both date formats or
// a message (AccountError), nothing else.
#include "brack2/journal.h"
#include "formats/account_writer.h"
#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_account_files(fuzz::as_text(data, size), "ACCT");
  try {
    brack2::JournalAccount a{brack2::read_account("D:\\ACCT"), {}};
    a.records = brack2::records_in_date_order(a.data);
    a.files = formats::read_account_files("D:\\ACCT");
    for (const bool day_first : {false, true}) {
      brack2::JournalSettings settings;
      settings.day_first = day_first;
      a.day_first = day_first;
      try {
        brack2::journal_text({a}, "", "", settings);
        brack2::journal_text({a, a}, "01-03-90", "03-01-91", settings);
      } catch (const brack2::AccountError&) {
      }
    }
  } catch (const brack2::AccountError&) {
  } catch (const plat::DosError&) {
  }
  return 0;
}
