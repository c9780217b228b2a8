/*
 * Checks the firmware image walk of SFWMRA and the getters of the SFWMRADataObject it fills,
 * against simulated machines. A test installs a JSON machine through hwsim, asks sfwMRAFactory for
 * an adapter and steps through the images with getFirstData and getNextData, which return 0 for an
 * image and another code at the end or on a refusal. The installed machine is state that the
 * factory, the walk and the test share, so installing comes before walking. The last test takes
 * its machine from the source tree's default.json and compares the images with the SMBIOS data in
 * the same file.
 */
#include "fwadapter/SFWMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "simrecords/AdapterTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using json = nlohmann::json;

namespace {

// Builds an image with a value for every getter under test, so a test changes or erases just the
// key it is about. The release date 1709856000 is 19790 days of 86400 seconds, midnight UTC on the
// 03/08/2024 that the version text shows.
json image(const std::string& name, bool active) {
    return {{"caption", name + " caption"}, {"name", name}, {"version", "U30 v2.90 (03/08/2024)"},
            {"majorMinor", "2.90"}, {"identityInfo", "U30"}, {"releaseDate", 1709856000},
            {"bootIndicator", 1}, {"active", active}};
}

class SFWMRATest : public ORN::ScratchRootTest {
protected:
    // Replaces the whole machine with one that has just a systemFirmware section. Tests with a
    // single image pass json::array explicitly, because a one-element brace list around a json
    // object may be taken as a copy of that object instead of a list.
    static void install(const json& images, const json& adapter = json::object()) {
        hwsim::installJson({{"systemFirmware", {{"images", images}, {"adapter", adapter}}}});
    }
    // Every image of one walk, and the code that ended it.
    std::vector<SFWMRADataObject> walk(int* end = nullptr) {
        std::unique_ptr<SFWMRA> mra(sfwMRAFactory(log_));
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a vector. The null check that follows then stops the walk, and
        // `end` keeps the caller's value.
        EXPECT_NE(mra, nullptr);
        if (!mra) return {};
        return simrecords::testing::walkAll<SFWMRADataObject>(*mra, log_, end);
    }
    static std::string name(const SFWMRADataObject& d) {
        // The starting text shows up in a failed comparison when the getter fails, so an unread
        // name is not mistaken for an empty one.
        std::string n = "unread";
        d.getSFWElementName(n);
        return n;
    }
    Logger log_{"fwtest"};
};

TEST_F(SFWMRATest, WalkHandsOutTheImagesInOrderThenTwo) {
    install({image("System ROM", true), image("Redundant System ROM", false), image("Third", false)});
    int end = 0;
    auto images = walk(&end);
    // Code 2 is the ordinary end of a walk: the step after the third image found nothing more.
    EXPECT_EQ(end, 2);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(name(images[0]), "System ROM");
    EXPECT_EQ(name(images[1]), "Redundant System ROM");
    EXPECT_EQ(name(images[2]), "Third");

    // getFirstData starts the walk over; a null object is refused and moves nothing.
    std::unique_ptr<SFWMRA> mra(sfwMRAFactory(log_));
    SFWMRADataObject d(log_);
    EXPECT_NE(mra->getFirstData(nullptr), 0);
    ASSERT_EQ(mra->getFirstData(&d), 0);
    ASSERT_EQ(mra->getNextData(&d), 0);
    EXPECT_NE(mra->getNextData(nullptr), 0);
    // By now `d` holds the second image, so reading the first name from it below shows that the
    // restart also replaced its contents.
    ASSERT_EQ(mra->getFirstData(&d), 0);
    EXPECT_EQ(name(d), "System ROM");
}

TEST_F(SFWMRATest, WalkEndsAndErrors) {
    // `images` is how many objects the walk yields before it stops and `end` the code that stopped
    // it. An image with a nonzero enumError stops it with that very code: in the list a, enumError
    // 9, c, only a is handed out, the code is 9 and c is never reached. A missing or mistyped list
    // counts as an empty one and ends with 2, while an entry that is no object ends with 1.
    struct Case {
        const char* what;
        json machine;
        size_t images;
        int end;
    } cases[] = {
        {"no section", json::object(), 0, 2},
        {"no images", {{"systemFirmware", json::object()}}, 0, 2},
        {"images not a list", {{"systemFirmware", {{"images", "x"}}}}, 0, 2},
        {"empty list", {{"systemFirmware", {{"images", json::array()}}}}, 0, 2},
        {"first image refused", {{"systemFirmware", {{"images", {{{"enumError", 5}}}}}}}, 0, 5},
        {"second image refused",
         {{"systemFirmware", {{"images", {image("a", true), {{"enumError", 9}}, image("c", false)}}}}}, 1, 9},
        {"enumError 0 is no error", {{"systemFirmware", {{"images", {{{"enumError", 0}, {"name", "x"}}}}}}}, 1, 2},
        {"an image that is no object", {{"systemFirmware", {{"images", {image("a", true), 7}}}}}, 1, 1},
    };
    for (const Case& c : cases) {
        hwsim::installJson(c.machine);
        // No case expects 0, so a walk that failed to report its end code would not pass. The walk
        // has to run in the first check, because the second one reads what it stored here.
        int end = 0;
        EXPECT_EQ(walk(&end).size(), c.images) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

TEST_F(SFWMRATest, FailedWalkLeavesTheCallersObjectAlone) {
    install({image("only", true), {{"enumError", 7}}});
    std::unique_ptr<SFWMRA> mra(sfwMRAFactory(log_));
    SFWMRADataObject d(log_);
    ASSERT_EQ(mra->getFirstData(&d), 0);
    // The refused image's own enumError comes back, and a repeated call meets the same image
    // again. The name read at the end is still that of the image fetched before the refusal.
    EXPECT_EQ(mra->getNextData(&d), 7);
    EXPECT_EQ(mra->getNextData(&d), 7) << "the walk does not move past a refused image";
    EXPECT_EQ(name(d), "only");
}

TEST_F(SFWMRATest, GettersAnswerEachValueOrFail) {
    json full = image("System ROM", true);
    // Differs from the 1 that image() sets, so the check below sees the installed number rather
    // than a usual one.
    full["bootIndicator"] = 2;
    install(json::array({full}));
    // The object is copied out of a temporary vector. at() throws when the walk came back empty,
    // where an index would read past the end.
    SFWMRADataObject d = walk().at(0);
    int boot = 0;
    std::string caption, version, majmin, info;
    long date = 0;
    bool active = false;
    EXPECT_EQ(d.getSFWBootIndicator(boot), 0);
    EXPECT_EQ(boot, 2);
    EXPECT_EQ(d.getSFWCaption(caption), 0);
    EXPECT_EQ(caption, "System ROM caption");
    EXPECT_EQ(d.getSFWVersion(version), 0);
    EXPECT_EQ(version, "U30 v2.90 (03/08/2024)");
    EXPECT_EQ(d.getSFWMajminVersion(majmin), 0);
    EXPECT_EQ(majmin, "2.90");
    EXPECT_EQ(d.getSFWIdentityInfo(info), 0);
    EXPECT_EQ(info, "U30");
    EXPECT_EQ(d.getSFWReleaseDate(date), 0);
    EXPECT_EQ(date, 1709856000);
    EXPECT_EQ(d.getSFWActive(active), 0);
    EXPECT_TRUE(active);

    // Each getter left unfilled by its control, by an absent key, or by a value it cannot hold.
    using Probe = bool (*)(const SFWMRADataObject&);
    // A probe presets a variable, calls one getter and returns true only if the call failed and
    // the variable kept its preset. The lambdas capture nothing, which is what lets them convert
    // to the plain function pointer. The bad values are near misses where possible: 4294967296 is
    // 2 to the power 32, one more than 32 bits can hold, 02/30/2024 has the right shape but is no
    // day, and 1 is a number where a boolean is wanted.
    struct Case {
        const char* getter;
        const char* key;
        json badValue;
        Probe fails;
    } cases[] = {
        {"getSFWBootIndicator", "bootIndicator", 4294967296LL,
         [](const SFWMRADataObject& o) { int v = 77; return o.getSFWBootIndicator(v) != 0 && v == 77; }},
        {"getSFWCaption", "caption", 3,
         [](const SFWMRADataObject& o) { std::string v = "x"; return o.getSFWCaption(v) != 0 && v == "x"; }},
        {"getSFWElementName", "name", true,
         [](const SFWMRADataObject& o) { std::string v = "x"; return o.getSFWElementName(v) != 0 && v == "x"; }},
        {"getSFWVersion", "version", json::array(),
         [](const SFWMRADataObject& o) { std::string v = "x"; return o.getSFWVersion(v) != 0 && v == "x"; }},
        {"getSFWMajminVersion", "majorMinor", 2.9,
         [](const SFWMRADataObject& o) { std::string v = "x"; return o.getSFWMajminVersion(v) != 0 && v == "x"; }},
        {"getSFWIdentityInfo", "identityInfo", nullptr,
         [](const SFWMRADataObject& o) { std::string v = "x"; return o.getSFWIdentityInfo(v) != 0 && v == "x"; }},
        {"getSFWReleaseDate", "releaseDate", "02/30/2024",
         [](const SFWMRADataObject& o) { long v = 5; return o.getSFWReleaseDate(v) != 0 && v == 5; }},
        {"getSFWActive", "active", 1,
         [](const SFWMRADataObject& o) { bool v = true; return o.getSFWActive(v) != 0 && v; }},
    };
    for (const Case& c : cases) {
        json failed = full;
        failed["failGetters"] = {c.getter};
        json absent = full;
        absent.erase(c.key);
        json bad = full;
        bad[c.key] = c.badValue;
        // The order fixes the indexes used below. All four images must still arrive, since a
        // failing getter concerns one value and does not stop the walk.
        install({failed, absent, bad, full});
        auto images = walk();
        ASSERT_EQ(images.size(), 4u);
        EXPECT_TRUE(c.fails(images[0])) << c.getter << " under failGetters";
        EXPECT_TRUE(c.fails(images[1])) << c.getter << " without " << c.key;
        EXPECT_TRUE(c.fails(images[2])) << c.getter << " with " << c.badValue.dump();
        // The same probe on the unchanged image has to return false, which shows that the three
        // failures above came from the altered key.
        EXPECT_FALSE(c.fails(images[3])) << c.getter << " filled";
    }
}

TEST_F(SFWMRATest, ReleaseDateForms) {
    // Text is read as month/day/year at midnight UTC and an integer is taken as seconds, negative
    // ones included. 12/31/2023 is day 19722, and 19722 times 86400 is 1703980800. Leading zeros
    // may be left out, but a trailing blank, another field order, month 13 or February 29 outside
    // a leap year is refused. So are 18446744073709551615, which no signed 64-bit number can hold,
    // and the fraction 1.5.
    struct Case {
        json value;
        int rc;
        long seconds;
    } cases[] = {
        {"03/08/2024", 0, 1709856000},
        {"01/01/1970", 0, 0},
        {"12/31/2023", 0, 1703980800},
        {1709856000, 0, 1709856000},
        {-1, 0, -1},
        {"3/8/2024", 0, 1709856000},
        {"2024-03-08", 1, 0},
        {"03/08/2024 ", 1, 0},
        {"13/01/2024", 1, 0},
        {"02/29/2023", 1, 0},
        {"", 1, 0},
        {18446744073709551615ULL, 1, 0},
        {1.5, 1, 0},
    };
    for (const Case& c : cases) {
        json i = image("x", true);
        i["releaseDate"] = c.value;
        install(json::array({i}));
        long out = 0;
        EXPECT_EQ(walk().at(0).getSFWReleaseDate(out), c.rc) << c.value.dump();
        // In the rows that fail, `seconds` is only a filler and is not compared.
        if (c.rc == 0) {
            EXPECT_EQ(out, c.seconds) << c.value.dump();
        }
    }
}

TEST_F(SFWMRATest, CopiesKeepTheirValuesAfterTheAdapterAndTheMachineChange) {
    install({image("System ROM", true), image("Redundant System ROM", false)});
    SFWMRADataObject kept(log_);
    {
        std::unique_ptr<SFWMRA> mra(sfwMRAFactory(log_));
        SFWMRADataObject d(log_);
        ASSERT_EQ(mra->getFirstData(&d), 0);
        ASSERT_EQ(mra->getNextData(&d), 0);
        // Assigned inside the block, so both the source object and the adapter are gone when the
        // values are read. The machine is emptied after that, which leaves the object itself as
        // the only place the values can come from.
        kept = d;
    }
    hwsim::installJson(json::object());
    SFWMRADataObject copy = kept;
    // Starts as true because the second image is inactive: the false checked below must have been
    // written by the getter.
    bool active = true;
    EXPECT_EQ(copy.getSFWActive(active), 0);
    EXPECT_FALSE(active);
    EXPECT_EQ(name(copy), "Redundant System ROM");

    // A fresh object answers nothing.
    SFWMRADataObject empty(log_);
    std::string text;
    EXPECT_NE(empty.getSFWVersion(text), 0);
    EXPECT_NE(empty.getSFWActive(active), 0);
}

TEST_F(SFWMRATest, NullFactory) {
    // The image list is filled here too, so the null result is due to the adapter's `missing` flag
    // and not to a lack of images.
    install(json::array({image("x", true)}), {{"missing", true}});
    EXPECT_EQ(sfwMRAFactory(log_), nullptr);
    install(json::array({image("x", true)}), {{"missing", false}});
    std::unique_ptr<SFWMRA> mra(sfwMRAFactory(log_));
    EXPECT_NE(mra, nullptr);
}

TEST_F(SFWMRATest, ConcurrentWalkersOfOneAdapterEachGetWholeImages) {
    json images = json::array();
    for (int i = 0; i < 40; ++i) images.push_back(image("image " + std::to_string(i), i == 0));
    install(images);
    std::unique_ptr<SFWMRA> mra(sfwMRAFactory(log_));
    std::mutex m;
    // A multiset keeps duplicates, so an image handed to two threads would show as a count of 2.
    std::multiset<std::string> seen;
    std::vector<std::thread> threads;
    SFWMRADataObject first(log_);
    // Called once, before the threads start, because getFirstData would restart the walk they
    // share. It takes one image and leaves 39 for the four workers.
    ASSERT_EQ(mra->getFirstData(&first), 0);
    seen.insert(name(first));
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            SFWMRADataObject d(log_);
            while (mra->getNextData(&d) == 0) {
                // The lock covers the result set only. The getNextData calls run unlocked against
                // each other, which is the point of the test, and each thread fills an object of
                // its own.
                std::lock_guard<std::mutex> lock(m);
                seen.insert(name(d));
            }
        });
    for (auto& t : threads) t.join();
    // A total of 40 together with a count of 1 per name rules out images that were skipped,
    // doubled or mixed up.
    ASSERT_EQ(seen.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(seen.count("image " + std::to_string(i)), 1u) << i;
}

// The built-in machine: the active and the redundant ROM as its SMBIOS records give them, and a
// system BIOS version that names the active one.
TEST_F(SFWMRATest, DefaultMachineImagesAgreeWithItsSmbiosRecords) {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    json m = json::parse(in);
    hwsim::installJson(m);
    auto images = walk();
    ASSERT_EQ(images.size(), 2u);

    const json& bios = m["smbios"]["bios"];
    const json& oem = m["smbios"]["oem"];
    std::string activeVersion;
    for (const json& v : oem["versionIndicators"])
        if (v["firmwareType"] == 4) activeVersion = v["versionString"];
    // Without a matching indicator the version comparisons below would have nothing to compare
    // with, so the test stops here.
    ASSERT_FALSE(activeVersion.empty());

    bool active = false;
    std::string version, majmin, info;
    long date = 0;
    int boot = 0;
    const SFWMRADataObject& rom = images[0];
    ASSERT_EQ(rom.getSFWActive(active), 0);
    EXPECT_TRUE(active);
    ASSERT_EQ(rom.getSFWVersion(version), 0);
    EXPECT_EQ(version, activeVersion);
    ASSERT_EQ(rom.getSFWMajminVersion(majmin), 0);
    // The numbers are joined without padding: 2 and 90 give "2.90", while 2 and 5 would give
    // "2.5".
    EXPECT_EQ(majmin, std::to_string(bios["biosMajorRelease"].get<int>()) + "." +
                          std::to_string(bios["biosMinorRelease"].get<int>()));
    ASSERT_EQ(rom.getSFWIdentityInfo(info), 0);
    EXPECT_EQ(info, bios["version"]);
    ASSERT_EQ(rom.getSFWReleaseDate(date), 0);
    EXPECT_EQ(date, 1709856000) << "the BIOS record's " << bios["releaseDate"];
    ASSERT_EQ(rom.getSFWBootIndicator(boot), 0);
    EXPECT_EQ(boot, 1);
    EXPECT_EQ(m["system"]["biosVersion"], activeVersion);

    const SFWMRADataObject& backup = images[1];
    ASSERT_EQ(backup.getSFWActive(active), 0);
    EXPECT_FALSE(active);
    // `version`, `date` and `active` still hold the first image's values. Asserting each return
    // code keeps a failed getter from passing on those leftovers.
    ASSERT_EQ(backup.getSFWVersion(version), 0);
    EXPECT_EQ(version, oem["redundantRom"]["firmwareVersion"]);
    ASSERT_EQ(backup.getSFWReleaseDate(date), 0);
    // Pins the date text in the file, because the seconds on the next line are right for this day
    // only.
    ASSERT_EQ(oem["redundantRom"]["releaseDate"], "03/08/2024");
    EXPECT_EQ(date, 1709856000);
    EXPECT_NE(name(rom), name(backup));
}

}  // namespace
