// The printer ports: files appended to and commands fed through a pipe, with no shell.
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "platform/run_error.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/dos_error.h"

using namespace testing_support;

namespace {

// Each test starts and ends with the ports closed.
struct PrinterTest : ::testing::Test {
  DriveSandbox box;
  PrinterTest() { plat::close_printers(); }
  ~PrinterTest() override { plat::close_printers(); }
};

const std::string kPage = std::string("LINE\0\x02\xb3\r\n\x0c", 10);

}  // namespace

TEST_F(PrinterTest, AFilePortIsAppendedToWithTheBytesUnchanged) {
  write_file(box.path("printer.out"), "earlier\n");
  box.set_env("BRACK_LPT1", box.path("printer.out"));
  plat::printer_write(0, kPage);
  plat::printer_write(0, kPage);
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("printer.out")), "earlier\n" + kPage + kPage);
}

TEST_F(PrinterTest, UnsetPortsWriteLptFilesInTheCurrentDirectory) {
  box.set_env("BRACK_LPT1", std::nullopt);
  box.set_env("BRACK_LPT2", "");
  plat::printer_write(0, "one");
  plat::printer_write(1, "two");
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("LPT1.PRN")), "one");
  EXPECT_EQ(read_file(box.path("LPT2.PRN")), "two");
}

TEST_F(PrinterTest, ACommandPortGetsTheBytesThroughAPipeWithoutAShell) {
  // The words go to tee as they are: "$(x)" and ";" mean nothing without a shell.
  box.set_env("BRACK_LPT2", "|tee  -a OUT $(x);true");
  plat::printer_write(1, kPage);
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("OUT")), kPage);
  EXPECT_EQ(read_file(box.path("$(x);true")), kPage);
}

TEST_F(PrinterTest, PortsThatCannotBeOpenedOrWrittenRaise57) {
  box.set_env("BRACK_LPT1", box.path("no/such/dir/file"));
  EXPECT_EQ(dos_error_of([] { plat::printer_write(0, "x"); }), plat::err::kDeviceIO);
  box.set_env("BRACK_LPT1", "|no-such-printer-command-here");
  EXPECT_EQ(dos_error_of([] { plat::printer_write(0, "x"); }), plat::err::kDeviceIO);
  box.set_env("BRACK_LPT1", "|");
  EXPECT_EQ(dos_error_of([] { plat::printer_write(0, "x"); }), plat::err::kDeviceIO);
  // A command that ends without reading: the program gets 57, not SIGPIPE.
  box.set_env("BRACK_LPT1", "|true");
  EXPECT_EQ(dos_error_of([] {
              for (int i = 0; i < 64; ++i) plat::printer_write(0, std::string(65536, 'x'));
            }),
            plat::err::kDeviceIO);
  EXPECT_EQ(dos_error_of([] { plat::printer_write(2, "x"); }), plat::err::kDeviceUnavailable);
}
