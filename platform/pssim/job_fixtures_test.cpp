// PPDs as the driver meets them outside this project, each printed through
// the render host, with the lines of the job that show what the driver made
// of it, or the error that refuses it; and every job run by Ghostscript.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pssim/driver_devmode.h"
#include "pssim/ppd.h"
#include "pssim/render_host.h"
#include "pssim/test_plugin/fake_plugin.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// The plug-in's path without the array's last element, the string's terminating zero.
const std::u16string kFakePlugin(std::begin(WINSIM_FAKE_PS), std::end(WINSIM_FAKE_PS) - 1);

// Two page sizes with their dimensions, A4 the default; the other PPDs build on it.
const char kPageSizes[] =
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4: \"<< /PageSize [595 842] >> setpagedevice\"\n"
    "*PageSize A3: \"<< /PageSize [842 1191] >> setpagedevice\"\n*CloseUI: *PageSize\n"
    "*PaperDimension A4: \"595 842\"\n*PaperDimension A3: \"842 1191\"\n";

// Turns each LF into a CR, giving a PPD with CR-only line ends.
std::string WithCrLineEnds(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? '\r' : c;
    return out;
}

// Adds 100000 PaperDimension lines after kPageSizes, with widths cycling through 100 to 599, so
// the reader must cope with a large file and still choose the default A4.
std::string HugePpd()
{
    std::string text = kPageSizes;
    for (int i = 0; i < 100000; ++i)
        text += "*PaperDimension P" + std::to_string(i) + ": \"" + std::to_string(100 + i % 500) + " 842\"\n";
    return text;
}

struct Fixture {
    const char* name;
    std::string ppd;
    // Feature and option keywords set in the DEVMODE before the job is printed; each must exist in
    // the parsed PPD.
    std::vector<std::pair<std::string, std::string>> selections;
    // Each line is searched for from the end of the previous match, so the job must hold them in
    // this order.
    std::vector<std::string> present;  // in this order in the job
    std::vector<std::string> absent;
    // When non-empty, ParsePpd must fail with exactly this text and the other fields go unused.
    std::string error;  // the reader's error; the job is not printed
};

std::vector<Fixture> Fixtures()
{
    const std::string pageRegion = std::string(kPageSizes) +
                                   "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n"
                                   "*PageRegion A4: \"<< /PageSize [595 842] >> setpagedevice\"\n"
                                   "*PageRegion A3: \"<< /PageSize [842 1191] >> setpagedevice\"\n"
                                   "*CloseUI: *PageRegion\n";
    // Hex in angle brackets, <1B> and <0A>, stands for single bytes in the job; the JCLHold option
    // Off has empty code.
    const std::string jcl = std::string(kPageSizes) +
                            "*JCLBegin: \"<1B>%-12345X@PJL JOB<0A>\"\n"
                            "*JCLToPSInterpreter: \"@PJL ENTER LANGUAGE = POSTSCRIPT<0A>\"\n"
                            "*JCLEnd: \"<1B>%-12345X@PJL EOJ<0A><1B>%-12345X\"\n"
                            "*JCLOpenUI *JCLHold/Hold: PickOne\n*OrderDependency: 10 JCLSetup *JCLHold\n"
                            "*DefaultJCLHold: Off\n*JCLHold Off: \"\"\n"
                            "*JCLHold On: \"@PJL SET HOLD=ON<0A>@PJL SET HOLDTYPE=PUBLIC<0A>\"\n"
                            "*JCLCloseUI: *JCLHold\n";
    return {
        {"PageRegion default", pageRegion, {{"PageSize", "A3"}},
         {"%%BeginFeature: *PageSize A3\r\n<< /PageSize [842 1191] >> setpagedevice\r\n"},
         {"*PageRegion"}, ""},
        {"JCL features", jcl, {{"JCLHold", "On"}},
         // The plug-in's text at the start of the stream comes first, at
         // %!PS-Adobe after the JCL; at the end of the stream after it.
         {"%FAKE 1\r\n\x1B%-12345X@PJL JOB\n@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PUBLIC\n"
          "@PJL ENTER LANGUAGE = POSTSCRIPT\n%FAKE 2\r\n%!PS-Adobe-3.0\r\n",
          "%%EOF\r\n%FAKE 19\r\n\x1B%-12345X@PJL EOJ\n\x1B%-12345X%FAKE 20\r\n"},
         {"*JCLHold", "<0A>"}, ""},
        {"JCL feature at its default", jcl, {},
         {"\x1B%-12345X@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%FAKE 2\r\n%!PS"},
         {"HOLD"}, ""},
        {"CR line ends", WithCrLineEnds(pageRegion), {{"PageSize", "A3"}},
         {"%%BeginFeature: *PageSize A3\r\n"}, {"\r\r"}, ""},
        {"a huge file", HugePpd(), {}, {"%%BeginFeature: *PageSize A4\r\n"}, {}, ""},
        {"a missing opening quote",
         "*OpenUI *PageSize: PickOne\n*PageSize A4: << /PageSize [595 842] >> setpagedevice\"\n*CloseUI: *PageSize\n",
         {}, {}, {}, "line 2: quoted value of *PageSize without its opening quote"},
        {"a non-ASCII byte in code",
         "*OpenUI *PageSize: PickOne\n*PageSize A4: \"% Gr\xC3\xB6\xC3\x9F"
         "e A4\n<< /PageSize [595 842] >> setpagedevice\"\n"
         "*CloseUI: *PageSize\n",
         {}, {}, {}, "line 2: byte 0xC3 in the code of *PageSize A4 (PostScript code is printable ASCII)"},
        {"nan sizes", std::string(kPageSizes) + "*PaperDimension Letter: \"nan 792\"\n", {}, {}, {},
         "line 8: *PaperDimension Letter is not a width and a height"},
    };
}

bool RunsInGhostscript(const std::string& job, std::string& output)
{
    // The process id in the name keeps concurrent test runs from sharing files.
    const std::string base = testing::TempDir() + "fixture_job_" + std::to_string(getpid());
    std::ofstream(base + ".ps", std::ios::binary) << job;
    // After the job: nothing left on the operand stack and no error pending.
    std::ofstream(base + "_check.ps") << "count 0 ne { (operands left on the stack\\n) print 3 .quit } if\n"
                                         "$error /newerror get { (an error is pending\\n) print 4 .quit } if\n";
    // -dSAFER limits the interpreter's file access; the check file runs after the job in the same
    // interpreter, and its .quit with 3 or 4 makes the exit status non-zero.
    const std::string command = "gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER " + base + ".ps " + base +
                                "_check.ps >" + base + ".out 2>&1";
    // The job's output and any error text both go to the .out file, returned for the failure
    // message.
    const int status = std::system(command.c_str());
    std::ifstream in(base + ".out");
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The temporary files are removed whether the job passed or not.
    for (const char* suffix : {".ps", "_check.ps", ".out"})
        std::remove((base + suffix).c_str());
    return status == 0;
}

TEST(JobFixtures, PrintEachPpdAsTheDriverDoesOrSayWhyNot)
{
    // Asked once; without gs each job is still built and checked, only not run.
    const bool haveGhostscript = std::system("command -v gs >/dev/null 2>&1") == 0;
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        PpdFile ppd;
        std::string error;
        // An expected parse error ends the fixture there: no host is made and no job printed.
        if (!f.error.empty()) {
            EXPECT_FALSE(ParsePpd(f.ppd, ppd, error));
            EXPECT_EQ(error, f.error);
            continue;
        }
        ASSERT_TRUE(ParsePpd(f.ppd, ppd, error)) << error;
        RenderHost host(ppd);
        // A failed ASSERT returns from the whole test, so later fixtures are not run.
        ASSERT_TRUE(host.LoadPlugin(kFakePlugin)) << host.Error();
        for (const auto& [feature, option] : f.selections) {
            const int k = ppd.FindFeature(feature);
            ASSERT_GE(k, 0) << feature;
            const int o = ppd.features[k].FindOption(option);
            ASSERT_GE(o, 0) << option;
            // Options are set in the host's DEVMODE before EnableDevice, which is when the device
            // reads them.
            SetDriverOption(host.Devmode(), static_cast<size_t>(k), static_cast<size_t>(o));
        }
        ASSERT_TRUE(host.EnableDevice()) << host.Error();
        ASSERT_TRUE(host.PrintDocument(u"Fixture", 1)) << host.Error();
        const std::string& job = host.JobText();
        size_t at = 0;
        for (const std::string& line : f.present) {
            // A line not found leaves the position where it was, so the next line is still
            // searched from there.
            const size_t found = job.find(line, at);
            EXPECT_NE(found, std::string::npos) << line;
            if (found != std::string::npos)
                at = found + line.size();
        }
        for (const std::string& text : f.absent)
            EXPECT_EQ(job.find(text), std::string::npos) << text;
        if (haveGhostscript) {
            std::string output;
            EXPECT_TRUE(RunsInGhostscript(job, output)) << output;
        }
    }
    // Skipped only after every fixture has been checked, so the failures recorded above still
    // count.
    if (!haveGhostscript)
        GTEST_SKIP() << "no PostScript interpreter (gs) on this machine: the jobs were not run";
}

}  // namespace
// clang-format on
