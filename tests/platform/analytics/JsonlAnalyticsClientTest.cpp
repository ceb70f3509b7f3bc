// The analytics file, read back line by line: its format, appending across sessions, the rotation
// at the size limit, and the files it cannot write.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/JsonlAnalyticsClient.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Binary mode keeps a stray carriage return in the line. getline also returns a last piece that
// has no newline after it, so a line cut short still counts as one, and a file that cannot be
// opened gives an empty list.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Unlike ReadLines this keeps the newlines, so a test can check that the last line is ended too.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line parsed; a line that is not one JSON object fails the test.
std::vector<Json> ReadObjects(const fs::path& file) {
    std::vector<Json> objects;
    for (const std::string& line : ReadLines(file)) {
        // The last argument turns exceptions off: broken text gives a discarded value, for which
        // is_object() is false. It is still added to the list, so an index into the result stays
        // the line's index in the file.
        Json parsed = Json::parse(line, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << line;
        objects.push_back(std::move(parsed));
    }
    return objects;
}

// 2024-03-05 07:08:09.045 UTC.
std::chrono::system_clock::time_point FixedTime() {
    using namespace std::chrono;
    // The 45 milliseconds must come out as ".045", which also checks that the fraction is padded
    // to three digits.
    return sys_days{year{2024} / March / 5} + hours{7} + minutes{8} + seconds{9} + milliseconds{45};
}

// googletest builds a new fixture for each test, so each starts with its own folder and no
// analytics file. The folder is declared before the two paths because they are made from it.
class JsonlAnalyticsClientTest : public ::testing::Test {
  protected:
    // Only the clock is replaced, which makes the written text predictable. Tests that need a
    // small size limit change maxBytes on the returned copy.
    [[nodiscard]] JsonlAnalyticsSettings Settings() const {
        JsonlAnalyticsSettings settings;
        settings.now = FixedTime;
        return settings;
    }

    testing::TempFolder folder;
    fs::path file = folder / "analytics.jsonl";
    // Spelled out rather than taken from RotatedPath, so the rotation tests check the real name on
    // disk independently of that function.
    fs::path rotated = folder / "analytics.1.jsonl";
};

TEST_F(JsonlAnalyticsClientTest, EachReportIsOneFlushedLineWithTimeOperationAndArguments) {
    JsonlAnalyticsClient client(file, Settings());
    ASSERT_TRUE(client.isWriting());
    client.GameStarted("GameStart");
    client.GameFinished(true, 0.0f, "Coins1250");
    client.GameFinished(false, 0.0f, "Coins");
    client.CustomEvent("Upgrade_Buy_Stamina_60 _Character_Id_1");

    // Read while the client is still open: every line is already on disk.
    const std::string text = ReadAll(file);
    // Comparing the raw text pins down what parsing would hide: the order of the keys, the lack of
    // spaces, 0.0 rather than 0 for the score, null for arguments that were not given, and the
    // newline after the last report.
    EXPECT_EQ(
        text,
        R"({"time":"2024-03-05T07:08:09.045Z","operation":"GameStarted","arguments":{"levelLabel":"GameStart"}})"
        "\n"
        R"({"time":"2024-03-05T07:08:09.045Z","operation":"GameFinished","arguments":{"completed":true,"score":0.0,"levelLabel":"Coins1250","properties":null}})"
        "\n"
        R"({"time":"2024-03-05T07:08:09.045Z","operation":"GameFinished","arguments":{"completed":false,"score":0.0,"levelLabel":"Coins","properties":null}})"
        "\n"
        R"({"time":"2024-03-05T07:08:09.045Z","operation":"CustomEvent","arguments":{"eventName":"Upgrade_Buy_Stamina_60 _Character_Id_1","properties":null,"eventType":null,"provider":null}})"
        "\n");
}

TEST_F(JsonlAnalyticsClientTest, AwkwardNamesStayOneValidLine) {
    // The length 10 is needed for the name with a zero byte: 3 letters, the zero and 6 letters.
    // Built from the literal alone, the string would stop after "nul".
    const std::string names[] = {
        "quote \" backslash \\ tab \t", "two\nlines\r\n", "", std::string("nul\0inside", 10), "caf\xc3\xa9",
    };
    {
        JsonlAnalyticsClient client(file, Settings());
        for (const std::string& name : names) client.CustomEvent(name);
        client.CustomEvent("bad \xff\xfe bytes");  // not UTF-8: kept readable, not thrown over
    }
    const std::vector<Json> lines = ReadObjects(file);
    // Five names and the bad one make six lines. If the newlines in "two\nlines\r\n" were written
    // unescaped, that report alone would add two more and the count would be eight.
    ASSERT_EQ(lines.size(), std::size(names) + 1);
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(lines[i]["arguments"]["eventName"], names[i]) << i;
    // The bytes ff and fe can't occur in UTF-8. Each is replaced by one U+FFFD, which is ef bf bd
    // in UTF-8, and the text around them is kept.
    EXPECT_EQ(lines.back()["arguments"]["eventName"], "bad \xef\xbf\xbd\xef\xbf\xbd bytes");
}

TEST_F(JsonlAnalyticsClientTest, ALaterSessionAppends) {
    {
        JsonlAnalyticsClient client(file, Settings());
        client.GameStarted("GameStart");
    }
    {
        // A second client on the same path stands for the next run of the program. If opening
        // emptied the file, just the GameFinished line would be left.
        JsonlAnalyticsClient client(file, Settings());
        client.GameFinished(true, 0.0f, "Coins3");
    }
    const std::vector<Json> lines = ReadObjects(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["operation"], "GameStarted");
    EXPECT_EQ(lines[1]["operation"], "GameFinished");
}

TEST_F(JsonlAnalyticsClientTest, AFileEndingWithoutANewlineGetsTheNextReportOnALineOfItsOwn) {
    {
        // Leaves half a report with no newline, as a program stopped in the middle of a write
        // would. The stream closes at the end of the block, so the text is on disk before the
        // client opens the file.
        std::ofstream cut(file, std::ios::binary);
        cut << R"({"time":"2024-03-05T07:08:09.045Z","operation":"GameStarted","arguments":{"levelLabel":"Game)";
    }
    {
        JsonlAnalyticsClient client(file, Settings());
        client.GameStarted("GameStart");
    }
    // ReadLines and not ReadObjects, because the cut first line is not valid JSON and would fail
    // the test. Without the added newline the new report would be glued to it and there would be
    // one line.
    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u) << ReadAll(file);
    EXPECT_TRUE(Json::parse(lines[1], nullptr, false).is_object()) << lines[1];
    // A file that ends cleanly gets no empty line.
    {
        JsonlAnalyticsClient client(file, Settings());
        client.GameStarted("GameStart");
    }
    // The cut line and two whole reports. A client that added a newline whatever the file ended
    // with would leave an empty line here and make it four.
    EXPECT_EQ(ReadLines(file).size(), 3u) << ReadAll(file);
}

// A clock at the ends of its range (set by hand, or found by a fuzzer) writes a time in range.
TEST_F(JsonlAnalyticsClientTest, AClockAtTheEndsOfItsRangeIsClamped) {
    for (auto now :
         {std::chrono::system_clock::time_point::min(), std::chrono::system_clock::time_point::max()}) {
        // A new folder for each clock value, so the file holds just the one report of this pass.
        testing::TempFolder here;
        JsonlAnalyticsSettings settings;
        settings.now = [now] { return now; };
        {
            JsonlAnalyticsClient client(here / "a.jsonl", settings);
            client.GameStarted("GameStart");
        }
        const std::vector<std::string> lines = ReadLines(here / "a.jsonl");
        ASSERT_EQ(lines.size(), 1u);
        const std::string time = Json::parse(lines[0])["time"];
        EXPECT_TRUE(time == "1970-01-01T00:00:00.000Z" || time == "2200-01-01T00:00:00.000Z") << time;
    }
}

TEST_F(JsonlAnalyticsClientTest, TheTimeIsTheWallClockInUtc) {
    JsonlAnalyticsClient client(file);  // the system clock
    // The written time has no digits below the millisecond, so the lower bound must drop them too.
    // Otherwise a start at 9.0456 s and a report at 9.0457 s, written as 9.045, would seem to run
    // backwards.
    const auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    client.GameStarted("GameStart");
    const auto after = std::chrono::system_clock::now();
    const std::vector<Json> lines = ReadObjects(file);
    ASSERT_EQ(lines.size(), 1u);
    const std::string time = lines[0]["time"];
    ASSERT_EQ(time.size(), 24u) << time;
    // YYYY-MM-DDTHH:MM:SS.mmmZ, read back by hand (g++ 12 has no chrono parse).
    std::tm tm{};
    int millis = 0;
    // Seven is the number of fields converted. The tm is used as plain storage: tm_year gets the
    // full year and tm_mon counts from 1, unlike what the C time functions expect, so both go into
    // the calendar types below unadjusted.
    ASSERT_EQ(std::sscanf(time.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                          &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &millis),
              7)
        << time;
    using namespace std::chrono;
    const sys_time<milliseconds> parsed =
        sys_days{year{tm.tm_year} / month{static_cast<unsigned>(tm.tm_mon)} /
                 day{static_cast<unsigned>(tm.tm_mday)}} +
        hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec} + milliseconds{millis};
    EXPECT_LE(before, parsed);
    EXPECT_LE(parsed, after);
}

TEST_F(JsonlAnalyticsClientTest, AFullFileIsRotatedAndTheNewestReportsGoToAFreshOne) {
    // Real-size lines against the real limit: about 1 KB a line, past 1 MB in a thousand-odd lines.
    const std::string padding(1000, 'p');
    // The number comes first and makes each name unique, so the checks below can tell exactly
    // which report ended up in which file.
    const auto name = [&](int i) { return "Event_" + std::to_string(i) + "_" + padding; };
    JsonlAnalyticsClient client(file, Settings());
    int written = 0;
    // Stops right after the report that caused the rotation. The bound in the loop turns a
    // rotation that never comes into a failure instead of an endless loop.
    while (!fs::exists(rotated)) {
        client.CustomEvent(name(written++));
        ASSERT_LT(written, 5000) << "the file was never rotated";
    }
    // The report that caused the rotation was the last one written. If that was number 900,
    // written is now 901, the old file holds 0 to 899, which is 900 lines, and the fresh one
    // starts with 900.
    const int firstInFresh = written - 1;
    client.CustomEvent(name(written++));

    EXPECT_LE(fs::file_size(rotated), JsonlAnalyticsSettings::kDefaultMaxBytes);
    // The old file and the two fresh lines together pass the limit, so the rotation did not come
    // long before the file was full.
    EXPECT_GT(fs::file_size(rotated) + fs::file_size(file), JsonlAnalyticsSettings::kDefaultMaxBytes);
    const std::vector<Json> old = ReadObjects(rotated);
    const std::vector<Json> fresh = ReadObjects(file);
    // Nothing lost or split: the old file ends just before the line that would not fit.
    ASSERT_EQ(static_cast<int>(old.size()), firstInFresh);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(old.front()["arguments"]["eventName"], name(0));
    EXPECT_EQ(old.back()["arguments"]["eventName"], name(firstInFresh - 1));
    EXPECT_EQ(fresh[0]["arguments"]["eventName"], name(firstInFresh));
    EXPECT_EQ(fresh[1]["arguments"]["eventName"], name(written - 1));

    // The next rotation replaces the older file; there is never a third.
    // A shrinking file is the sign of the rotation.
    for (auto before = fs::file_size(file);; before = fs::file_size(file)) {
        // The size is taken before each report. A plain append makes the file larger, while a
        // rotation leaves just the new line in it, so the report that shrinks it is the one that
        // starts the new file.
        client.CustomEvent(name(written++));
        if (fs::file_size(file) < before) break;
        ASSERT_LT(written, 5000) << "the file was never rotated again";
    }
    // The file that was fresh after the first rotation now has the rotated name, and the first 1
    // MB of reports is gone.
    EXPECT_EQ(ReadObjects(rotated).front()["arguments"]["eventName"], name(firstInFresh));
    EXPECT_EQ(ReadObjects(file).front()["arguments"]["eventName"], name(written - 1));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST_F(JsonlAnalyticsClientTest, AnOversizedFileFromAnEarlierSessionIsRotatedFirst) {
    JsonlAnalyticsSettings settings = Settings();
    settings.maxBytes = 200;
    // The temporary stream is closed at the end of this statement, so all 301 bytes are on disk
    // before the client opens the file.
    std::ofstream(file) << std::string(300, 'x') << '\n';
    JsonlAnalyticsClient client(file, settings);
    client.GameStarted("GameStart");
    // The old content is moved as it is, although it is not JSON. The new report takes 101 bytes
    // and so fits under the limit of 200 in the new file.
    EXPECT_EQ(ReadAll(rotated), std::string(300, 'x') + '\n');
    ASSERT_EQ(ReadObjects(file).size(), 1u);

    // A single line longer than the limit still gets written, in a file of its own.
    client.CustomEvent(std::string(500, 'y'));
    // The long report doesn't fit behind the 101 bytes already there, so that file is rotated away
    // first. In the empty file it is written although it passes the limit by itself; rotating
    // again could not make room for it.
    const std::vector<Json> lines = ReadObjects(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["arguments"]["eventName"], std::string(500, 'y'));
}

TEST_F(JsonlAnalyticsClientTest, AFileThatCannotBeOpenedIsReportedOnceAndReportsAreDropped) {
    fs::create_directory(folder / "a-folder.jsonl");
    struct Case {
        const char* what;
        fs::path path;
    };
    const Case cases[] = {
        {"missing folder", folder / "no-such-folder" / "analytics.jsonl"},
        {"a folder in the way", folder / "a-folder.jsonl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        // Created after the capture starts, so a message from the constructor is caught as well.
        // The single newline checked below covers the constructor and the three reports together.
        JsonlAnalyticsClient client(c.path, Settings());
        client.GameStarted("GameStart");
        client.GameFinished(true, 0.0f, "Coins");
        client.CustomEvent("Buy_Hat_Id_1");
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(client.isWriting());
        EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("analytics are off"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    // The client doesn't create missing parent folders.
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
    EXPECT_TRUE(fs::is_empty(folder / "a-folder.jsonl"));
}

TEST_F(JsonlAnalyticsClientTest, AWriteThatFailsIsReportedOnceAndTheClientStops) {
    // Linux's /dev/full opens fine and refuses every write: a full disk.
    ASSERT_TRUE(fs::exists("/dev/full"));
    JsonlAnalyticsClient client("/dev/full", Settings());
    // Opening succeeds here, so the failure can show up only when a report is written. The second
    // report must then be dropped without another message.
    ASSERT_TRUE(client.isWriting());
    ::testing::internal::CaptureStderr();
    client.GameStarted("GameStart");
    client.CustomEvent("Buy_Hat_Id_1");
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(client.isWriting());
    EXPECT_NE(message.find("cannot write the analytics file /dev/full"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(JsonlAnalyticsClientTest, ARotationThatFailsStopsTheFileGrowing) {
    JsonlAnalyticsSettings settings = Settings();
    settings.maxBytes = 300;
    // A non-empty folder under the rotated name cannot be replaced by a file.
    fs::create_directories(rotated / "keep");
    JsonlAnalyticsClient client(file, settings);
    ::testing::internal::CaptureStderr();
    // One of these reports takes 154 bytes, so the second would bring the file to 308, past the
    // limit of 300, and asks for the rotation that cannot succeed. The client gives up there, and
    // the later reports add neither bytes nor messages.
    for (int i = 0; i < 20; ++i) client.CustomEvent("Buy_Hat_Id_" + std::to_string(i));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(client.isWriting());
    EXPECT_LE(fs::file_size(file), settings.maxBytes);
    EXPECT_NE(message.find(rotated.string()), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_TRUE(fs::exists(rotated / "keep"));
}

// With an extension the 1 goes in front of it, so the rotated file keeps its type; a name without
// one gets ".1" at its end.
TEST(JsonlAnalyticsRotatedPath, InsertsOneBeforeTheExtension) {
    EXPECT_EQ(JsonlAnalyticsClient::RotatedPath("/d/analytics.jsonl"), fs::path("/d/analytics.1.jsonl"));
    EXPECT_EQ(JsonlAnalyticsClient::RotatedPath("log"), fs::path("log.1"));
}

}  // namespace
}  // namespace hh
