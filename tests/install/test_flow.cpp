// The installation flow, headless, with DOS drives mapped to temporary directories: the
// start-up check, the menu, the drive and free-space checks, the subdirectory and its
// creation, the installation with its prompts, and the closing screen.
#include "tests/install/install_fixture.h"
#include "tests/support/environment_variables.h"

namespace {

using namespace install_tests;

// Scripted keys drive the installer through run(), and the virtual screen, the mapped directories
// and the result code are then checked. A result of 0 means the program ended by itself, 3 that
// the keys ran out while it was still waiting for one, which freezes the screen under test. Many
// tests therefore repeat a key string with a little more added, each run starting from the
// beginning again. Free space is set per drive with set_free, from a hook that receives the key
// count where it has to change in the middle of a run.
TEST_F(InstallFlow, FullInstallationIntoANewNestedDirectory) {
  write_distribution();
  fs::create_directories(disk_ + "/brack");
  write_file(disk_ + "/brack/keep.txt", "kept");

  // The typed text goes behind the default "BRACK\", so the target becomes BRACK\new\sub. The y
  // agrees to create it and the final blank is the key that begins the installation.
  EXPECT_EQ(run("1{Enter}new\\sub{Enter}y ", dist_), 0);

  // The existing lower-case "brack" is found and reused, while the two levels that had to be
  // created get upper-case names.
  const std::string target = disk_ + "/brack/NEW/SUB";
  EXPECT_EQ(read_file(disk_ + "/brack/keep.txt"), "kept");
  EXPECT_EQ(read_file(target + "/README"), kReadme);
  EXPECT_EQ(fs::current_path(), fs::path(target));
  EXPECT_EQ(plat::current_directory('C'), "C:\\BRACK\\NEW\\SUB");

  EXPECT_TEXT(4, 8, "Brackenfolio has been successfully installed.  To begin type:");
  EXPECT_TEXT(6, 10, "CD \\BRACK\\NEW\\SUB  [Enter]");
  EXPECT_TEXT(7, 10, "BRACK [Enter]");
  EXPECT_TEXT(11, 20, "For important information run 'INFO.EXE'");
  EXPECT_TEXT(15, 24, "Thank you for using Brackenfolio");
  EXPECT_TEXT(16, 33, "by Marrowfield");
  const std::string echo = plat::screen_echo_text();
  // The echo keeps the screen columns as leading blanks: 8 here, and 33 in front of the last line.
  EXPECT_EQ(echo.substr(0, echo.find('\n')),
            "        Brackenfolio has been successfully installed.  To begin type:");
  EXPECT_TRUE(echo.ends_with("\n                                 by Marrowfield\n")) << echo;
  EXPECT_EQ(screen_attr(4, 8), 0x1F);
  EXPECT_EQ(screen_attr(6, 10), 0x1E);
  EXPECT_EQ(plat::cursor_row(), 22);
  EXPECT_TRUE(plat::cursor_visible());

  // The skip leaves the test body here, so the checks above still count on a machine without the
  // archiver, and a failure among them still fails the test.
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed: extraction not checked";
  EXPECT_EQ(read_file(target + "/BRACK2.EXE"), "#!/bin/sh\necho main program\n");
  EXPECT_EQ(read_file(target + "/CHECKING.DEF"), "Checking\r\n");
  EXPECT_EQ(read_file(target + "/REPORT.EXE"), "#!/bin/sh\necho reports\n");
}

// A subdirectory typed with a letter of code page 437 ("Ä", code 142): the installer shows and
// keeps it in code page 437, and the directory it makes and fills is named "BRÄCK" in UTF-8 on
// the host, as every other program there names it.
TEST_F(InstallFlow, ASubdirectoryWithACodePageLetterIsMadeInUtf8) {
  write_distribution();
  // Six {BS} take away the six characters of the default "BRACK\" before the new name is typed.
  EXPECT_EQ(run("1{Enter}{BS}{BS}{BS}{BS}{BS}{BS}BRÄCK{Enter}y ", dist_), 0);
  const std::string target = disk_ + "/BR\u00C4CK";
  EXPECT_TRUE(fs::is_directory(target));
  // Two entries are dist and the new directory. A second directory named with the raw code page
  // byte would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(disk_), {}), 2);  // and dist: nothing else made
  EXPECT_EQ(read_file(target + "/README"), kReadme);
  // The literal is split because C is a hexadecimal digit: written in one piece, the escape would
  // read on as \x8EC.
  EXPECT_EQ(plat::current_directory('C'),
            "C:\\BR\x8E"
            "CK");
  // 18 bytes are 6 for "CD \BR", 1 for the code page letter and 11 for "CK  [Enter]".
  EXPECT_EQ(testing_support::screen_bytes(6, 10, 18),
            "CD \\BR\x8E"
            "CK  [Enter]");
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed: extraction not checked";
  EXPECT_EQ(read_file(target + "/BRACK2.EXE"), "#!/bin/sh\necho main program\n");
}

// A distribution under a directory whose name holds a blank: its command words are quoted.
TEST_F(InstallFlow, DistributionInADirectoryWithABlank) {
  // dist_ has to be changed before write_distribution(), which fills the directory it names.
  dist_ = disk_ + "/My Downloads/dist";
  fs::create_directories(dist_);
  write_distribution();

  EXPECT_EQ(run("1{Enter}{Enter}y ", dist_, "C:\\My Downloads\\dist\\INSTALL.EXE"), 0);

  EXPECT_TEXT(4, 8, "Brackenfolio has been successfully installed.  To begin type:");
  EXPECT_EQ(read_file(disk_ + "/BRACK/README"), kReadme);
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed: extraction not checked";
  EXPECT_EQ(read_file(disk_ + "/BRACK/BRACK2.EXE"), "#!/bin/sh\necho main program\n");
  EXPECT_EQ(read_file(disk_ + "/BRACK/REPORT.EXE"), "#!/bin/sh\necho reports\n");
}

TEST_F(InstallFlow, ScreensOnTheWay) {
  write_distribution();
  EXPECT_EQ(run("", dist_), 3);
  EXPECT_TEXT(0, 28, "BRACKENFOLIO INSTALLATION");
  EXPECT_TEXT(1, 28, std::string(25, '='));
  EXPECT_TEXT(4, 18, "1 - Install Brackenfolio");
  EXPECT_TEXT(5, 18, "2 - Quit");
  EXPECT_TEXT(7, 30, "Enter selection [1-2]?");
  EXPECT_TEXT(20, 4, "Installation to a 360K floppy disk drive will require 2 blank diskettes");
  EXPECT_TEXT(23, 20, "If you do not have a color monitor press <M>");
  EXPECT_EQ(screen_attr(23, 20), 0x07);
  EXPECT_EQ(screen_attr(0, 28), 0x1E);
  // The prompt takes 22 columns from column 30, and one blank follows it, so the answer is typed
  // at 53.
  EXPECT_EQ(plat::cursor_col(), 53);

  EXPECT_EQ(run("1", dist_), 3);
  EXPECT_TEXT(4, 29, "Install to which drive?");
  EXPECT_TEXT(4, 53, "C");
  EXPECT_EQ(screen_attr(4, 53), 0x0E);

  EXPECT_EQ(run("1{Enter}", dist_), 3);
  EXPECT_TEXT(4, 4, "Specify the destination subdirectory below.  Brackenfolio program");
  EXPECT_TEXT(6, 4, "is \"\\BRACK\".  If the subdirectory does not currently exist, it can be");
  EXPECT_TEXT(10, 4, "accept the default or you can refer to your DOS manual for more ");
  EXPECT_TEXT(13, 13, "Enter the complete name of the destination subdirectory:");
  // The default ends at column 16 and 57 blanks follow. With the 6 characters of "BRACK\" they
  // make up the 63 columns of the input field, which starts at column 11 behind the fixed "C:\".
  EXPECT_TEXT(14, 8, "C:\\BRACK\\" + std::string(57, ' '));
  EXPECT_EQ(plat::cursor_col(), 17);  // behind the default text

  EXPECT_EQ(run("1{Enter}{Enter}", dist_), 3);
  EXPECT_TEXT(18, 13, "The subdirectory you entered does not currently exist.");
  EXPECT_TEXT(19, 17, "Would you like to have it created [Y or N]?");
  EXPECT_EQ(plat::cursor_col(), 61);

  EXPECT_EQ(run("1{Enter}{Enter}Y", dist_), 3);
  EXPECT_TEXT(4, 4, "Install From: C:\\DIST\\");
  EXPECT_TEXT(5, 4, "Install To  : C:\\BRACK\\");
  EXPECT_TEXT(7, 2, "Press any key to begin Installation Process or <Esc> if changes are needed");
  EXPECT_EQ(plat::cursor_col(), 77);
  // The directory is made as soon as the question is answered with Y, before the key that begins
  // the installation. Leaving at this point therefore leaves an empty directory behind.
  EXPECT_TRUE(fs::is_directory(disk_ + "/BRACK"));
}

TEST_F(InstallFlow, SubdirectoryTypedWithTrailingBackslashOrBlanks) {
  write_distribution();
  // With the directory already there, no question about creating it comes up, and the second
  // {Enter} leads straight to the confirmation screen.
  fs::create_directories(disk_ + "/BRACK");
  // The default ends in a backslash: it is kept, deleted, followed by blanks, or deleted and
  // replaced by blanks. All four must come out as the same target.
  for (const char* extra : {"", "{BS}", "   ", "{BS}  "}) {
    EXPECT_EQ(run(std::string("1{Enter}") + extra + "{Enter}", dist_), 3) << extra;
    // The blank after the last backslash is part of the check: a doubled backslash or leftover
    // text would show up there.
    EXPECT_TEXT(5, 4, "Install To  : C:\\BRACK\\ ") << extra;
  }
}

TEST_F(InstallFlow, MissingInstallerInTheCurrentDirectory) {
  write_distribution();
  // The current directory is the root of C:, while INSTALL.EXE lies in C:\DIST. The result is 0
  // and not 3 because the program ends with its message instead of going on to wait for keys.
  EXPECT_EQ(run("1{Enter}", disk_), 0);
  const std::string message =
      "Error: You must start INSTALL.EXE from drive and path its located in.";
  EXPECT_TEXT(21, 0, message);
  EXPECT_EQ(plat::screen_echo_text(), message + "\n");  // what a terminal keeps of it
  // The message is 69 characters long, so these 11 blanks are the rest of the 80-column row.
  EXPECT_EQ(screen_text(21, 69, 11), std::string(11, ' '));
  EXPECT_EQ(screen_attr(21, 0), 0x07);
  EXPECT_EQ(screen_attr(0, 0), 0x1F);
  EXPECT_EQ(screen_row(0), std::string(80, ' '));
  EXPECT_EQ(plat::cursor_row(), 22);
  EXPECT_EQ(plat::cursor_col(), 0);
  EXPECT_TRUE(plat::cursor_visible());
}

TEST_F(InstallFlow, InstallerInTheRootOfADrive) {
  // No archive or README is written here: the start-up check lets the menu appear with just the
  // installer in place.
  write_file(disk_ + "/INSTALL.EXE", "installer");
  EXPECT_EQ(run("", disk_, "C:\\INSTALL.EXE"), 3);
  EXPECT_TEXT(7, 30, "Enter selection [1-2]?");
}

TEST_F(InstallFlow, InvalidDrive) {
  write_distribution();
  // q is a letter without a drive behind it, {Del} and the blank leave no letter in the field, and
  // "[" is the character right after "Z" in ASCII, the upper edge of a letter range check.
  for (const char* typed : {"q", "{Del}", " ", "["}) {
    EXPECT_EQ(run(std::string("1") + typed + "{Enter}", dist_), 3) << typed;
    EXPECT_TEXT(24, 6, "Invalid drive or Drive does not exist.  Press any key to try again");
    EXPECT_EQ(screen_attr(24, 6), 0x4F);
    EXPECT_EQ(plat::cursor_col(), 73);
  }
  // The extra blank answers the message: its row is cleared and the field offers C again instead
  // of the rejected q.
  EXPECT_EQ(run("1q{Enter} ", dist_), 3);
  EXPECT_EQ(screen_row(24), std::string(80, ' '));
  EXPECT_TEXT(4, 53, "C");
  EXPECT_EQ(plat::cursor_col(), 53);
}

TEST_F(InstallFlow, FreeSpaceRequirements) {
  write_distribution();
  struct Case {
    // An empty message stands for a drive that passes, in which case the subdirectory screen is
    // expected next.
    std::string free, keys, message;
  } cases[] = {
      {"C=514999", "1{Enter}", "515000 bytes disk space required.  Available 514999."},
      {"C=515000", "1{Enter}", ""},
      {"A=339999", "1a{Enter}", "340000 bytes disk space required.  Available 339999."},
      {"A=340000", "1a{Enter}", ""},
      {"C=-1", "1{Enter}", "515000 bytes disk space required.  Available -1."},  // query failed
  };
  // The pairs sit on both sides of each limit: exactly 515000 bytes on the hard disk or 340000 on
  // a diskette is enough, one byte less is not. A failed query, -1, is refused like a full disk.
  for (const Case& c : cases) {
    set_free(c.free);
    EXPECT_EQ(run(c.keys, dist_), 3) << c.free;
    if (c.message.empty()) {
      EXPECT_TEXT(13, 13, "Enter the complete name of the destination subdirectory:") << c.free;
      continue;
    }
    EXPECT_TEXT(22, 17, c.message) << c.free;
    EXPECT_TEXT(24, 0,
                "You do not have enough disk space on this drive.  Select another or make room");
    EXPECT_EQ(screen_attr(24, 0), 0x4F);
    EXPECT_EQ(plat::cursor_col(), 79);
  }
  set_free("C=100");
  // The blank answers the message and leads back to the drive question, with the space line in row
  // 22 cleared as well.
  EXPECT_EQ(run("1{Enter} ", dist_), 3);  // the drive question again
  EXPECT_EQ(screen_row(22), std::string(80, ' '));
  EXPECT_TEXT(4, 29, "Install to which drive?");
}

TEST_F(InstallFlow, FloppyRootWithItsCdLine) {
  write_distribution();
  EXPECT_EQ(run("1a{Enter}", dist_), 3);
  EXPECT_EQ(screen_text(14, 11, 63), std::string(63, ' '));  // no default on a floppy
  // The empty field is accepted and means the root of the diskette. The root exists, so nothing is
  // asked about creating it.
  EXPECT_EQ(run("1a{Enter}{Enter}", dist_), 3);
  EXPECT_TEXT(5, 4, "Install To  : A:\\ ");

  EXPECT_EQ(run("1a{Enter}{Enter} ", dist_), 0);
  EXPECT_EQ(read_file(floppy_ + "/README"), kReadme);
  // The line is "CD ", the path and "  [Enter]". For the root the path part is empty, which leaves
  // three blanks in a row.
  EXPECT_TEXT(6, 10, "CD   [Enter]");
  EXPECT_EQ(fs::current_path(), fs::path(floppy_));
  EXPECT_EQ(plat::current_drive(), 'A');
}

TEST_F(InstallFlow, FurtherDiskettePrompt) {
  write_distribution();
  // Keys 1-5 choose A:\ and begin; from the fifth on the diskette holds less.
  const std::map<int, std::string> free_after_key = {
      {5, "A=1000"}, {6, "A=299999"}, {8, "A=300000"}};
  auto hook = [&](int count) {
    if (auto it = free_after_key.find(count); it != free_after_key.end()) set_free(it->second);
  };
  const std::string begin = "1a{Enter}{Enter} ";

  EXPECT_EQ(run(begin, dist_, "C:\\DIST\\INSTALL.EXE", hook), 3);
  EXPECT_TEXT(4, 20, "Please insert another floppy disk and then");
  EXPECT_TEXT(5, 20, "press any key to continue or <Esc> to quit.");
  EXPECT_EQ(screen_attr(4, 20), 0x1E);
  EXPECT_EQ(plat::cursor_col(), 65);

  // The hook has left a low figure from the previous run, and the check at the drive question
  // needs at least 340000 again.
  set_free("A=362496");
  EXPECT_EQ(run(begin + " ", dist_, "C:\\DIST\\INSTALL.EXE", hook), 3);
  EXPECT_TEXT(22, 17, "300000 bytes disk space required.  Available 299999.");

  set_free("A=362496");
  // Three blanks after the start make keys 6, 7 and 8, so this run gets past the refused diskette
  // to the one with enough room.
  EXPECT_EQ(run(begin + "   ", dist_, "C:\\DIST\\INSTALL.EXE", hook), 0);
  EXPECT_TEXT(4, 8, "Brackenfolio has been successfully installed.  To begin type:");
  if (lha_installed()) {
    EXPECT_TRUE(fs::exists(floppy_ + "/REPORT.EXE"));
  }
}

// The last archive never unpacked: the installation is not complete, and says so.
TEST_F(InstallFlow, EscAtTheFurtherDiskettePromptStopsTheInstallation) {
  write_distribution();
  set_free("A=340000");
  auto hook = [](int count) {
    // One byte under 340000 is enough to bring up the prompt, although a further diskette is
    // accepted from 300000 on.
    if (count == 5) set_free("A=339999");
  };
  const std::string keys = "1a{Enter}{Enter} {Esc}";
  EXPECT_EQ(run(keys, dist_, "C:\\DIST\\INSTALL.EXE", hook), 3);
  EXPECT_TEXT(24, 7, "BRACK2.PAK was not unpacked.  Press any key to return to the menu");
  EXPECT_EQ(screen_attr(24, 7), 0x4F);
  EXPECT_EQ(plat::cursor_col(), 73);
  EXPECT_FALSE(fs::exists(floppy_ + "/REPORT.EXE"));
  if (lha_installed()) {
    // What the first archive unpacked before the prompt stays on the diskette.
    EXPECT_TRUE(fs::exists(floppy_ + "/BRACK2.EXE"));
  }
  EXPECT_EQ(run(keys + " ", dist_, "C:\\DIST\\INSTALL.EXE", hook), 3);
  EXPECT_TEXT(7, 30, "Enter selection [1-2]?");
}

TEST_F(InstallFlow, HardDiskTargetNeverAsksForADiskette) {
  write_distribution();
  set_free("C=515000");
  auto hook = [](int count) {
    // The fifth key is the blank that begins the installation. From then on the drive reports no
    // room at all, and the run must still finish without a prompt, unlike the one for a diskette.
    if (count == 5) set_free("C=0");
  };
  EXPECT_EQ(run("1{Enter}{Enter}y ", dist_, "C:\\DIST\\INSTALL.EXE", hook), 0);
  EXPECT_TEXT(4, 8, "Brackenfolio has been successfully installed.  To begin type:");
}

TEST_F(InstallFlow, MissingOptionalArchive) {
  // The argument leaves out the archive with the sample accounts, which is why CHECKING.DEF is
  // missing at the end while both programs are there.
  write_distribution(false);
  EXPECT_EQ(run("1{Enter}{Enter}y ", dist_), 0);
  EXPECT_EQ(read_file(disk_ + "/BRACK/README"), kReadme);
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed: extraction not checked";
  EXPECT_TRUE(fs::exists(disk_ + "/BRACK/BRACK2.EXE"));
  EXPECT_TRUE(fs::exists(disk_ + "/BRACK/REPORT.EXE"));
  EXPECT_FALSE(fs::exists(disk_ + "/BRACK/CHECKING.DEF"));
}

TEST_F(InstallFlow, FirstArchiveMissingAsksForTheProgramDisk) {
  write_distribution();
  fs::remove(dist_ + "/BRACK1.PAK");
  EXPECT_EQ(run("1{Enter}{Enter}y ", dist_), 3);
  EXPECT_TEXT(0, 0, "Installing Brackenfolio");
  EXPECT_TEXT(1, 0, std::string(23, '='));
  EXPECT_TEXT(4, 16, "Please insert disk labeled 'PROGRAM DISK' and");
  EXPECT_TEXT(5, 16, "then press any key to continue or <Esc> to quit.");
  EXPECT_EQ(plat::cursor_col(), 65);
  // The prompt comes before anything is copied, so even README is not in the new directory yet.
  EXPECT_FALSE(fs::exists(disk_ + "/BRACK/README"));

  EXPECT_EQ(run("1{Enter}{Enter}y {Esc}", dist_), 3);
  EXPECT_TEXT(7, 30, "Enter selection [1-2]?");
}

TEST_F(InstallFlow, QuitRestoresTheStartDirectory) {
  write_file(disk_ + "/INSTALL.EXE", "installer");
  // From the root of C:, a new C:\FRESH made current, then backed out of and quit.
  EXPECT_EQ(run("1{Enter}{BS}{BS}{BS}{BS}{BS}{BS}fresh{Enter}y{Esc}q", disk_, "C:\\INSTALL.EXE"),
            0);
  EXPECT_TRUE(fs::is_directory(disk_ + "/FRESH"));
  EXPECT_EQ(fs::current_path(), fs::path(disk_));
  EXPECT_EQ(plat::current_directory('C'), "C:\\");
  EXPECT_TEXT(15, 24, "Thank you for using Brackenfolio");
  // Row 4 would hold the line about a successful installation. The closing screen after quitting
  // leaves it blank.
  EXPECT_EQ(screen_row(4), std::string(80, ' '));

  // From C:\DIST with A: chosen as the target.
  write_distribution();
  // Here the drive was changed too, so both the current drive and its directory have to be put
  // back.
  EXPECT_EQ(run("1a{Enter}{Enter}{Esc}2", dist_), 0);
  EXPECT_EQ(plat::current_drive(), 'C');
  EXPECT_EQ(fs::current_path(), fs::path(dist_));
}

TEST_F(InstallFlow, MenuColoursAndLowerCaseKeys) {
  write_distribution();
  EXPECT_EQ(run("m", dist_), 3);
  // The monochrome set also drops the 44-character hint about pressing <M>; C brings it back with
  // the colours.
  EXPECT_EQ(screen_text(23, 20, 44), std::string(44, ' '));
  // Column 18 is the selection digit, which is shown brighter than the rest of the line, checked
  // at column 20.
  EXPECT_EQ(screen_attr(4, 18), 0x0F);
  EXPECT_EQ(screen_attr(4, 20), 0x07);
  EXPECT_EQ(run("mC", dist_), 3);
  EXPECT_TEXT(23, 20, "If you do not have a color monitor press <M>");
  EXPECT_EQ(screen_attr(4, 18), 0x1E);
  // x is not a menu key and is passed over, so it is {Esc} that ends the run with 0.
  EXPECT_EQ(run("x{Esc}", dist_), 0);
  EXPECT_EQ(run("Q", dist_), 0);
}

TEST_F(InstallFlow, MonochromeDisplayStartsWithTheMonochromeSet) {
  write_distribution();
  testing_support::set_variable("BRACK_MONO", "1");
  EXPECT_EQ(run("", dist_), 3);
  // The variable is cleared right after the run, so that tests run later in the same process start
  // with colours.
  testing_support::unset_variable("BRACK_MONO");
  EXPECT_EQ(screen_attr(0, 28), 0x0F);
  EXPECT_EQ(screen_text(23, 20, 44), std::string(44, ' '));
}

TEST_F(InstallFlow, DirectoryCreationErrorAndNo) {
  write_distribution();
  write_file(disk_ + "/BLOCK", "a file, not a directory");
  // BLOCK is a file, so no directory can be made below it. The name is typed in lower case and
  // still has to meet the upper-case file.
  const std::string to_field = "1{Enter}{BS}{BS}{BS}{BS}{BS}{BS}block\\sub{Enter}";
  EXPECT_EQ(run(to_field + "y", dist_), 3);
  EXPECT_TEXT(24, 5, "Error creating new directory.  Press any key to enter a new one");
  EXPECT_EQ(screen_attr(24, 5), 0x4F);
  EXPECT_EQ(plat::cursor_col(), 71);

  EXPECT_EQ(run(to_field + "y ", dist_), 3);  // back in the field, the text kept
  EXPECT_EQ(screen_row(24), std::string(80, ' '));
  EXPECT_TEXT(14, 11, "block\\sub ");
  // The field starts at column 11 and the kept text "block\sub" has 9 characters, so the cursor
  // stands behind it at 20.
  EXPECT_EQ(plat::cursor_col(), 20);
  EXPECT_EQ(read_file(disk_ + "/BLOCK"), "a file, not a directory");

  // Answering n returns to the field as well, with the question removed and no error message to
  // dismiss first.
  EXPECT_EQ(run(to_field + "n", dist_), 3);
  EXPECT_EQ(screen_row(18), std::string(80, ' '));
  EXPECT_EQ(plat::cursor_col(), 20);
  EXPECT_FALSE(fs::exists(disk_ + "/BLOCK/SUB"));
}

TEST_F(InstallFlow, SubdirectoryTextRunsNothing) {
  write_distribution();
  // The letters are already capitals, so the host directory has exactly this name and the path
  // below can use the text unchanged.
  const std::string typed = "$(PWNED)&`PWNED2`";  // characters a DOS name may hold
  EXPECT_EQ(run("1{Enter}{BS}{BS}{BS}{BS}{BS}{BS}" + typed + "{Enter}y ", dist_), 0);
  EXPECT_EQ(read_file(disk_ + "/" + typed + "/README"), kReadme);
  for (const char* name : {"PWNED", "PWNED2"}) {
    // The whole test root is searched, since a file made by running part of the text could land in
    // whatever directory was current at the time.
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      EXPECT_NE(entry.path().filename(), name) << entry.path();
    }
    EXPECT_FALSE(fs::exists(saved_cwd_ / name));
  }
}

TEST(OwnPath, HostPathsInDosForm) {
  const std::string base = testing_support::temp_dir();
  fs::create_directories(base + "/dist/inner");
  testing_support::set_variable("BRACK_DRIVES", "C=" + base + ";D=" + base + "/dist");
  // The drive table has to be reset after the variable changes, or the mapping set up before would
  // still be used.
  plat::reset_drives_for_tests();
  EXPECT_EQ(install::dos_name_of(base + "/dist/INSTALL.EXE"), "D:\\INSTALL.EXE");
  // The ".." is resolved before the name is formed, and the letter case of the host path is kept.
  EXPECT_EQ(install::dos_name_of(base + "/dist/inner/../inner/Install.exe"),
            "D:\\inner\\Install.exe");
  EXPECT_EQ(install::dos_name_of(base + "/other/INSTALL.EXE"), "C:\\other\\INSTALL.EXE");
  // This sibling directory merely begins with the same text as the directory of C:, so a plain
  // prefix comparison would wrongly place it there. value_or turns a missing result into a failed
  // comparison.
  EXPECT_EQ(install::dos_name_of(base + "x/INSTALL.EXE").value_or("").substr(0, 2), "Z:");
  testing_support::unset_variable("BRACK_DRIVES");
  // The reset follows the removal of the variable, so that later tests do not inherit these two
  // drives.
  plat::reset_drives_for_tests();
}

// The built program, started as the distribution's INSTALL.EXE.
TEST_F(InstallFlow, WholeProgramInstalls) {
  write_distribution_with_built_installer();
  const std::string dump = root_ + "/screen.txt";
  // The installer runs as a separate process here, so its screen is read from the dump file and
  // not from the platform layer of the test.
  const int pid = plat::start_program(
      {dist_ + "/INSTALL.EXE", "--headless", "--keys", "1{Enter}{Enter}y ", "--dump-screen", dump},
      -1, -1, -1, dist_);
  ASSERT_GE(pid, 0);
  const int status = plat::wait_program(pid);
  // The exit code on the next line has a meaning only if the process ended normally, so the test
  // stops here when a signal ended it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string screen = read_file(dump);
  EXPECT_NE(screen.find("CD \\BRACK  [Enter]"), std::string::npos) << screen;
  EXPECT_EQ(read_file(disk_ + "/BRACK/README"), kReadme);
  if (lha_installed()) {
    EXPECT_TRUE(fs::exists(disk_ + "/BRACK/REPORT.EXE"));
  }
}

}  // namespace
