/*
 * Checks how the command line becomes settings, at two levels. The plain tests call
 * ReadCommandLine, which looks for substrings and fills the global app_settings, and
 * ParseRunOptions, which matches whole words and fills a RunOptions owned by the caller. The
 * ShellCommandLine tests go through AppStart on a headless platform and check that the choices
 * reach the display, the engine and the demo, or that a refused word ends the start. Settings and
 * display state are process-wide, so a test that starts the shell several times ends each run with
 * Finish before the next. The remaining tests hold the help text and the option names to what the
 * two readers accept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/run_options.h"
#include "app_fixture.h"
#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/settings.h"
#include "core/thread_pool.h"

namespace {

// One row for ReadCommandLine: line and answer go in, the other fields are what app_settings and
// the platform's record of message boxes must show afterwards.
struct CommandLineCase {
    const char* line;
    MessageBoxAnswer answer;  // to "Full screen?", if asked
    int32_t width, height;
    // 1 for a window, 0 for full screen.
    int32_t windowed;
    bool no_sound;
    bool asked;
};

constexpr MessageBoxAnswer kYes = MessageBoxAnswer::kYes;
constexpr MessageBoxAnswer kNo = MessageBoxAnswer::kNo;

// Where asked is false the answer must have no effect: "-w" is paired with kYes and still expects
// a window. A size that is not in the program's table, such as 300x200, leaves the default
// 640x480.
const CommandLineCase kCommandLineCases[] = {
    {"", kNo, 640, 480, 1, false, true},
    {"", kYes, 640, 480, 0, false, true},
    {"-w", kYes, 640, 480, 1, false, false},
    {"-ns", kYes, 640, 480, 0, true, true},
    {"-w -ns", kNo, 640, 480, 1, true, false},
    // Table order, not command-line order: the last matching row wins.
    {"-w -resolution=800x600 -resolution=320x240", kNo, 800, 600, 1, false, false},
    {"-w -resolution=320x240 -resolution=800x600", kNo, 800, 600, 1, false, false},
    {"-resolution=1280x800 -resolution=320x240 -w", kNo, 1280, 800, 1, false, false},
    {"-w -resolution=1024x768", kNo, 1024, 768, 1, false, false},
    {"-w -resolution=400x300", kNo, 400, 300, 1, false, false},
    {"-w -resolution=512x384", kNo, 512, 384, 1, false, false},
    {"-w -resolution=300x200", kNo, 640, 480, 1, false, false},
    {"-w resolution=800x600", kNo, 640, 480, 1, false, false},
    // Substrings inside longer words count.
    {"-w -resolution=1024x7680", kNo, 1024, 768, 1, false, false},
    {"/home/me/x-win/kestrel", kNo, 640, 480, 1, false, false},
    {"-nsfw", kYes, 640, 480, 0, true, true},
    // Case-sensitive.
    {"-W -NS", kYes, 640, 480, 0, false, true},
    {"-RESOLUTION=800X600 -w", kNo, 640, 480, 1, false, false},
};

// Each row gets its own platform, so its list of message boxes starts empty and the count checked
// below belongs to that row alone.
TEST(CommandLine, ReadsTheOptionsBySubstring) {
    for (const CommandLineCase& c : kCommandLineCases) {
        SCOPED_TRACE(std::string("command line \"") + c.line + "\"");
        // app_settings is global; without the reset a row that expects the default size could see
        // the size chosen by the row before it.
        app_settings = AppSettings{};
        HeadlessPlatform platform;
        platform.SetEchoMessageBoxes(false);
        platform.SetQuestionAnswer(c.answer);
        EXPECT_EQ(ReadCommandLine(c.line, &platform), CommandLineAction::kRun);
        EXPECT_EQ(app_settings.screen_width, c.width);
        EXPECT_EQ(app_settings.screen_height, c.height);
        EXPECT_EQ(app_settings.windowed, c.windowed);
        EXPECT_EQ(app_settings.no_sound, c.no_sound);
        // An ASSERT, because the checks below index element 0 and must not run on an empty list. A
        // failure here leaves the test, so later rows are not tried.
        ASSERT_EQ(platform.message_boxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(platform.message_boxes()[0].text, "Full screen?");
            EXPECT_EQ(platform.message_boxes()[0].caption, kWindowTitle);
            EXPECT_EQ(platform.message_boxes()[0].kind, MessageBoxKind::kYesNo);
        }
    }
}

// The help word stands between two valid options to show that its position does not matter and
// that neither neighbour takes effect.
TEST(CommandLine, HelpShowsOnlyTheHelpBox) {
    app_settings = AppSettings{};
    HeadlessPlatform platform;
    platform.SetEchoMessageBoxes(false);
    EXPECT_EQ(ReadCommandLine("-resolution=800x600 -? -ns", &platform),
              CommandLineAction::kHelpShown);
    // Exactly one box also means that the full-screen question was not asked, although the line
    // has no -w.
    ASSERT_EQ(platform.message_boxes().size(), 1u);
    const MessageBoxRecord& box = platform.message_boxes()[0];
    // Compared character for character, so a change to the help box has to be repeated here.
    EXPECT_EQ(box.text,
              "Help. You can use args:\n -w  Run in window\n -ns  No Sound\n -resolution=?x?  "
              "Resolution (320x240, 400x300, 512x384, 640x480, 800x600, 1024x768, 1280x800)\n\n"
              "examlpe:\tkestrel.exe -w -resolution=800x600");
    EXPECT_EQ(box.caption, kWindowTitle);
    EXPECT_EQ(box.kind, MessageBoxKind::kOk);
    // The line asks for 800x600 and no sound, yet the settings still hold 640, 0 and false.
    EXPECT_EQ(app_settings.screen_width, 640);
    EXPECT_EQ(app_settings.windowed, 0);
    EXPECT_FALSE(app_settings.no_sound);
}

using ShellCommandLine = ShellTest;

// Calls AppStart directly, since Start expects kAppKeepRunning and then sets running_, which would
// make TearDown call AppFinish for a run that never began.
TEST_F(ShellCommandLine, HelpExitsZeroWithNoWindowAndNoDemo) {
    EXPECT_EQ(AppStart("-w -? -ns", &platform_), 0);
    EXPECT_FALSE(platform_.window_open());
    EXPECT_EQ(fake_demo.init_calls, 0);
    EXPECT_EQ(display_state.back_surface, nullptr);
}

// The line has no -w, so windowed can only come from the answer. It is checked in the settings and
// again in the display, which receives it from them.
TEST_F(ShellCommandLine, AnsweringNoRunsWindowedAsMinusWDoes) {
    platform_.SetQuestionAnswer(MessageBoxAnswer::kNo);
    Start("-ns");
    EXPECT_EQ(app_settings.windowed, 1);
    EXPECT_EQ(display_state.windowed, 1);
    EXPECT_EQ(fake_demo.init_calls, 1);
    EXPECT_TRUE(platform_.window_open());
}

// The drawing threads: as many as asked for, else the cores the process may
// run on; a count out of 1 to kMaxPoolThreads is refused.
TEST_F(ShellCommandLine, ThreadsDefaultToTheCoresOfTheAffinityMask) {
    // The fixture does not reset engine_choice, so the test puts it back itself. The restore is
    // reached even if a start fails, because the ASSERT inside Start returns from Start only.
    const EngineChoice saved = engine_choice;
    Start("-w -ns -threads=3");
    EXPECT_EQ(engine_choice.threads, 3);
    Finish();
    // A second start in the same process: the 3 chosen by the first run must not carry over when
    // -threads is absent.
    Start("-w -ns");
    EXPECT_EQ(engine_choice.threads, AvailableCores());
    Finish();
    engine_choice = saved;
    // One count below the range, one value with no number, one count above the range, and one with
    // a character left over after the number.
    for (const char* bad : {"-threads=0", "-threads=", "-threads=65", "-threads=2x"}) {
        RunOptions refused;
        std::string error;
        EXPECT_FALSE(ParseRunOptions(bad, &refused, &error)) << bad;
    }
}

// The clip maxima equal the full width and height, 400 and 300, not the last column and row. The
// centre is half the width, 400 / 2 = 200.
TEST_F(ShellCommandLine, TheChosenSizeReachesTheDisplay) {
    Start("-w -ns -resolution=400x300");
    EXPECT_EQ(display_state.width, 400);
    EXPECT_EQ(clip_rect.max_clip_x, 400);
    EXPECT_EQ(clip_rect.max_clip_y, 300);
    EXPECT_EQ(app_settings.screen_center_x, 200);  // headless: the output is the desktop
}

// -size= takes the place of the resolution options, anywhere in its range;
// outside it, or malformed, it ends the start with one line and exit code 2.
TEST_F(ShellCommandLine, SizeChoosesAnySizeInItsRangeAndRefusesTheRest) {
    // Includes both ends of the range, 320x200 and 3840x2160, and an odd height, 767. In the
    // fourth row -size beats a -resolution given before it.
    const struct {
        const char* line;
        int32_t width, height;
    } accepted[] = {
        {"-w -ns -size=1920x1080", 1920, 1080},
        {"-w -ns -size=320x200", 320, 200},
        {"-w -ns -size=1366x767", 1366, 767},
        {"-w -ns -resolution=800x600 -size=3840x2160", 3840, 2160},
        {"-w -ns -size=desktop -size=1280x720", 1280, 720},  // the last -size word wins
    };
    for (const auto& c : accepted) {
        Start(c.line);
        EXPECT_EQ(display_state.width, c.width) << c.line;
        EXPECT_EQ(display_state.height, c.height) << c.line;
        EXPECT_TRUE(app_settings.free_size) << c.line;
        // Finish also clears running_, so TearDown does not end the last run a second time.
        Finish();
    }
    // A start without -size after several with it: free_size must go back to false.
    Start("-w -ns -resolution=1280x800");
    EXPECT_FALSE(app_settings.free_size);
    Finish();

    const char* kRange = "outside the sizes the demo draws, 320x200 to 3840x2160";
    const struct {
        const char* word;
        // Chooses the expected message: a well-formed size out of range must quote kRange, a
        // malformed one must not. 3841x2160 is one column too wide and quotes it; 1920X1080 fails
        // on its capital X and does not.
        bool in_range_form;  // a size, but outside the range
    } refused[] = {
        {"-size=3841x2160", true},  {"-size=3840x2161", true}, {"-size=319x480", true},
        {"-size=640x199", true},    {"-size=0x0", true},       {"-size=1920X1080", false},
        {"-size=1920x", false},     {"-size=", false},         {"-size=-640x480", false},
        {"-size=640x480x2", false}, {"-size=Desktop", false},
    };
    for (const auto& c : refused) {
        testing::internal::CaptureStderr();
        // Called directly because the expected result is 2. running_ stays false, so there is
        // nothing to finish before the next word.
        EXPECT_EQ(AppStart((std::string("-w -ns ") + c.word).c_str(), &platform_), 2) << c.word;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.word), std::string::npos) << said;
        EXPECT_EQ(said.find(kRange) != std::string::npos, c.in_range_form) << said;
        EXPECT_FALSE(platform_.window_open());
    }
}

// -size=desktop: full screen at the desktop's own size; in a window the
// largest size of the desktop's shape inside the window area; never beyond
// the range.
TEST_F(ShellCommandLine, DesktopSizeFollowsTheDesktopAndTheWindowArea) {
    // The first pair in each DesktopArea is the desktop, the second the window area. In the second
    // row the height is the limit: 1032 * 1920 / 1080 = 1834.67, cut to 1834. The 5120x2880
    // desktop is brought down to 3840x2160 and the 300x180 one up to 320x200.
    const struct {
        DesktopArea desktop;
        bool windowed;
        int32_t width, height;
    } cases[] = {
        {{1920, 1080, 1904, 1032}, false, 1920, 1080},
        {{1920, 1080, 1904, 1032}, true, 1834, 1032},
        {{2560, 1440, 2544, 1350}, true, 2400, 1350},
        {{3440, 1440, 3424, 1392}, false, 3440, 1440},
        {{3440, 1440, 3424, 1392}, true, 3325, 1392},
        {{5120, 2880, 5104, 2832}, false, 3840, 2160},
        {{1280, 1024, 1264, 976}, true, 1220, 976},
        {{1024, 600, 1008, 552}, false, 1024, 600},
        {{300, 180, 300, 180}, false, 320, 200},
    };
    for (const auto& c : cases) {
        // Set before Start, because the size is worked out from the desktop during AppStart.
        platform_.SetDesktop(c.desktop);
        // The mode comes from the answer to the full-screen question, as the line carries no -w:
        // kNo gives the window.
        platform_.SetQuestionAnswer(c.windowed ? MessageBoxAnswer::kNo : MessageBoxAnswer::kYes);
        Start("-ns -size=desktop");
        SCOPED_TRACE(std::to_string(c.desktop.width) + "x" + std::to_string(c.desktop.height));
        EXPECT_EQ(app_settings.windowed, c.windowed ? 1 : 0);
        EXPECT_EQ(display_state.width, c.width);
        EXPECT_EQ(display_state.height, c.height);
        Finish();
    }
}

// frame_limit and shots are compared only when ok is true. A frame_limit of -1 is what a line
// without -frames leaves.
struct RunOptionsCase {
    const char* line;
    bool ok;
    int32_t frame_limit;
    size_t shots;
};

TEST(RunOptions, ParsesWholeWordsAndRejectsMalformedValues) {
    // The limits are probed from both sides: 2147483647 is accepted and 2147483648, one past
    // INT32_MAX, is refused. Frame 0 is valid as a limit but not as the frame of a shot. A shot
    // needs a number, a colon and a path.
    const RunOptionsCase cases[] = {
        {"", true, -1, 0},
        {"-frames=10", true, 10, 0},
        {"-frames=0", true, 0, 0},
        {"-w -frames=2147483647", true, INT32_MAX, 0},
        {"-frames=2147483648", false, -1, 0},
        {"-frames=", false, -1, 0},
        {"-frames=-1", false, -1, 0},
        {"-frames=1x", false, -1, 0},
        {"-shot=3:/tmp/a.png -shot=7:b.png", true, -1, 2},
        {"-shot=0:a.png", false, -1, 0},
        {"-shot=3:", false, -1, 0},
        {"-shot=3", false, -1, 0},
        {"-shot=:a.png", false, -1, 0},
        {"-data=", false, -1, 0},
        {"-float=nearest -float=truncate", true, -1, 0},
        {"-float=up", false, -1, 0},
        {"x-frames=5", true, -1, 0},  // not an option word
    };
    for (const RunOptionsCase& c : cases) {
        RunOptions options;
        std::string error;
        EXPECT_EQ(ParseRunOptions(c.line, &options, &error), c.ok) << c.line;
        // A refusal must come with a message; what it leaves in options is not examined.
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.line;
            continue;
        }
        EXPECT_EQ(options.frame_limit, c.frame_limit) << c.line;
        EXPECT_EQ(options.shots.size(), c.shots) << c.line;
    }

    RunOptions options;
    std::string error;
    // Several kinds of option on one line. The unknown word -x-headless does not make the parse
    // fail, and a shot is split at its colon into frame 12 and path out/f.png.
    ASSERT_TRUE(ParseRunOptions("-headless -shot=12:out/f.png -data=/srv/d -h -x-headless -scalar",
                                &options, &error));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.scalar);
    EXPECT_TRUE(options.print_help);
    EXPECT_EQ(options.data_dir, "/srv/d");
    ASSERT_EQ(options.shots.size(), 1u);
    EXPECT_EQ(options.shots[0].frame, 12);
    EXPECT_EQ(options.shots[0].path, "out/f.png");

    EXPECT_FALSE(options.float_nearest);

    RunOptions plain;
    // Near misses: each of the first four words contains or extends a real option, and none may
    // set a flag. This is the opposite of ReadCommandLine, where -nsfw counts as -ns.
    ASSERT_TRUE(
        ParseRunOptions("-x-headless --helpme -scalars x-scalar -float=nearest", &plain, &error));
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.scalar);
    EXPECT_FALSE(plain.print_help);
    EXPECT_TRUE(plain.float_nearest);
    EXPECT_FALSE(plain.fixed_layout);

    // The last -layout word wins; any other value is refused.
    RunOptions fixed;
    ASSERT_TRUE(ParseRunOptions("-layout=scaled -layout=fixed", &fixed, &error));
    EXPECT_TRUE(fixed.fixed_layout);
    RunOptions scaled;
    // The same two words in reverse, so a parser that always preferred one value would fail one of
    // the two checks.
    ASSERT_TRUE(ParseRunOptions("-layout=fixed -layout=scaled", &scaled, &error));
    EXPECT_FALSE(scaled.fixed_layout);
    for (const char* bad : {"-layout=", "-layout=Fixed", "-layout=fixedx"}) {
        RunOptions refused;
        EXPECT_FALSE(ParseRunOptions(bad, &refused, &error)) << bad;
    }
}

// One line for each word that no option matched, the rest silent; the run's
// settings are those of the words that did match.
TEST_F(ShellCommandLine, WordsThatMatchNothingAreNamedOnceEach) {
    // warnings is the complete text expected on stderr, so any other output during the start fails
    // the row too.
    const struct {
        const char* line;
        const char* warnings;
    } cases[] = {
        {"-w -ns -resolution=800x600 -frames=3 -headless", ""},
        // Substring matches count as matches: the demo uses these words.
        {"-w /home/me/x-win/kestrel -nsfw -resolution=1024x7680", ""},
        {"-w -ns -bogus", "kestrel: -bogus: no such option; ignored (see --help)\n"},
        {"-w -ns -record", "kestrel: -record: no such option; ignored (see --help)\n"},
        {"-w -ns -resolution=1000x700 extra",
         "kestrel: -resolution=1000x700: not one of the 7 resolutions (320x240, 400x300, "
         "512x384, 640x480, 800x600, 1024x768, 1280x800); ignored\n"
         "kestrel: extra: no such option; ignored (see --help)\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        Start(c.line);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warnings) << c.line;
        Finish();
    }
    // The run goes on as without them.
    EXPECT_EQ(app_settings.screen_width, 640);
    // The fake demo's counter is reset once per test, not per row, so it adds up: five rows give
    // five calls, which shows that no warning stopped a start.
    EXPECT_EQ(fake_demo.init_calls, static_cast<int>(std::size(cases)));
}

// Every option the help lists beyond the demo's own is shown in one of its
// examples, spelled as the parser reads it.
TEST(HelpText, EachAddedOptionHasAnExample) {
    const std::string help = kExtraHelpText;
    const size_t options_at = help.find("More options");
    const size_t examples_at = help.find("Examples:\n");
    ASSERT_NE(options_at, std::string::npos);
    ASSERT_NE(examples_at, std::string::npos);
    // The examples end at the first blank line. If there is none, find returns npos and the length
    // below is so large that substr takes the rest of the text.
    const size_t examples_end = help.find("\n\n", examples_at);
    // The added newline ends the last example like the others; the search for a whole option below
    // relies on a space or newline after it.
    const std::string examples = help.substr(examples_at, examples_end - examples_at) + "\n";
    std::istringstream lines(help.substr(options_at, examples_at - options_at));
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests only the start of the line. Lines that do not begin with a
        // space and a dash are headings or continuations.
        if (line.rfind(" -", 0) != 0 || line.rfind(" --help", 0) == 0) continue;
        // Takes the word between the leading space and the next one: " -frames=N  ..." gives
        // "-frames=N".
        std::string option = line.substr(1, line.find(' ', 1) - 1);
        // -frames=N, -size=WxH: any value (capitals name it); -bench=screen: this one.
        const size_t equals = option.find('=');
        const bool placeholder =
            equals != std::string::npos &&
            option.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", equals) != std::string::npos;
        ++listed;
        if (placeholder) {
            // Cuts "-frames=N" to "-frames=", which an example matches with any value.
            option.resize(equals + 1);
            EXPECT_NE(examples.find(" " + option), std::string::npos) << option;
        } else {
            // The option must be followed by a space or newline, so a longer word that merely
            // begins with it does not count as its example.
            const bool shown = examples.find(" " + option + " ") != std::string::npos ||
                               examples.find(" " + option + "\n") != std::string::npos;
            EXPECT_TRUE(shown) << option << " has no example in\n" << examples;
        }
    }
    EXPECT_GE(listed, 10);  // the list was found and read
    // Each example is a command line the program takes without a warning.
    std::istringstream commands(examples);
    for (std::string line; std::getline(commands, line);) {
        if (line.rfind(" kestrel ", 0) != 0) continue;
        RunOptions options;
        std::string error;
        // The 9 skips " kestrel ": one space, seven letters, one space.
        EXPECT_TRUE(ParseRunOptions(line.c_str() + 9, &options, &error)) << line << ": " << error;
        testing::internal::CaptureStderr();
        // Parsing alone does not fail on an unknown word, so the words left over are passed on to
        // the warning, which must print nothing.
        WarnAboutUnmatchedWords(options.other_words);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << line;
    }
}

// The added options must not trip the demo's own substring search.
TEST(RunOptions, NoAddedOptionContainsTheDemosOwn) {
    // Both readers see the same line, so an added option with "-w" inside it would also switch to
    // a window. The list is kept by hand: a new option is covered only once it is added here.
    for (const char* option :
         {"-headless", "-verbose", "-scalar", "-frames=", "-shot=", "-data=", "-float=", "--help",
          "-h", "-layout=fixed", "-layout=scaled", "-size=", "-size=desktop", "-threads="}) {
        for (const char* own : {"-w", "-ns", "-?"}) {
            EXPECT_EQ(std::strstr(option, own), nullptr) << option << " contains " << own;
        }
    }
}

}  // namespace
