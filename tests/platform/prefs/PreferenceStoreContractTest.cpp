// Behaviour every preference store must share, run against the in-memory store and the SQLite store.
// The SQLite store is closed and reopened between writing and reading, so these also show that what
// was written is what is on disk; run once more without reopening, they show that the store's cache of
// what it wrote and read answers as the file does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Runs one set of tests over several preference stores and requires the same answers from each. A
// StoreKind makes a wrapper, the fixture builds a new one for each test, and the tests reach the
// store just through Store and Reopen. The usual path is to write, call Reopen, then read back
// with a default that differs from what was written, so a lost value cannot pass for a stored one.
// Call Store again after Reopen instead of keeping the reference, since the SQLite wrapper may
// have replaced the object.
class StoreUnderTest {
  public:
    virtual ~StoreUnderTest() = default;
    virtual PreferenceStore& Store() = 0;
    // Makes the next reads come from persisted state where the store has any.
    virtual void Reopen() {}
};

// Keeps the empty Reopen of the base, as its values live in this object alone and a new store
// would lose them.
class MemoryStore final : public StoreUnderTest {
  public:
    PreferenceStore& Store() override { return store_; }

  private:
    MemoryPreferenceStore store_;
};

// With reopens true, reads after Reopen come from a newly opened store on the same file. With
// false, the first store stays open and answers them itself.
class SqliteStore final : public StoreUnderTest {
  public:
    explicit SqliteStore(bool reopens) : reopens_(reopens) { Open(); }
    PreferenceStore& Store() override { return *store_; }
    void Reopen() override {
        if (reopens_) Open();
    }

  private:
    void Open() {
        // Closes the old store before the same file is opened again, so the new one starts from
        // what the old one left on disk.
        store_.reset();
        std::string error;
        store_ = SqlitePreferenceStore::Open(folder_ / "prefs.sqlite3", &error);
        // FAIL returns from the function it stands in, so it works only where the return type is
        // void. That is why opening is not written straight into the constructor.
        if (!store_) FAIL() << error;
    }

    bool reopens_;
    // Must stay declared before store_: members are destroyed in reverse order, so the store
    // closes its file before the folder object goes.
    testing::TempFolder folder_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

// Holds a way to make a store and not a store, so that tests sharing a kind do not share data.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<StoreUnderTest>()> make;
};

// GoogleTest finds this by argument lookup and prints the name for a parameter, where it would
// otherwise dump the object's bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override { subject_ = GetParam().make(); }
    PreferenceStore& Store() { return subject_->Store(); }
    void Reopen() { subject_->Reopen(); }

    std::unique_ptr<StoreUnderTest> subject_;
};

TEST_P(PreferenceStoreContract, IntsReadBackAsStored) {
    const int32_t values[] = {
        0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Keys are numbered, int0 to int5, so the values are stored side by side and a mix-up between
    // keys would show. The default of 7 below is none of them.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_TRUE(Store().SetInt("int" + std::to_string(i), values[i]));
    Reopen();
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Store().GetInt("int" + std::to_string(i), 7), values[i]);
}

TEST_P(PreferenceStoreContract, FloatsReadBackBitForBit) {
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -3.5f,
                            1e-40f /* subnormal */,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(values); ++i) Store().SetFloat("float" + std::to_string(i), values[i]);
    // Kept out of the table because NaN is not equal to itself, so the comparison in the loop
    // would fail even for a correct store.
    Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
        const float read = Store().GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(read, values[i]) << "index " << i;
        // Needed for the zeros: -0.0f == 0.0f is true, so the comparison above would accept a
        // store that lost the sign.
        EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << "index " << i;
    }
    EXPECT_TRUE(std::isnan(Store().GetFloat("nan", 7.0f)));
}

TEST_P(PreferenceStoreContract, StringsReadBackAsStored) {
    // The first value is an empty string, which must come back as itself and not as "default":
    // stored but empty is not the same as absent.
    const std::string values[] = {
        "", "0", "plain", "Grüße, 世界 🙂", "it's \"quoted\"", "line\nbreak", std::string(100000, 'x')};
    for (size_t i = 0; i < std::size(values); ++i) Store().SetString("text" + std::to_string(i), values[i]);
    Reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(Store().GetString("text" + std::to_string(i), "default"), values[i]) << "index " << i;
    }
}

TEST_P(PreferenceStoreContract, AbsentKeyGivesTheCallersDefault) {
    EXPECT_FALSE(Store().HasKey("missing"));
    // Without a second argument the defaults are 0, 0.0f and an empty string.
    EXPECT_EQ(Store().GetInt("missing"), 0);
    EXPECT_EQ(Store().GetInt("missing", -1), -1);
    EXPECT_EQ(Store().GetFloat("missing"), 0.0f);
    EXPECT_EQ(Store().GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("missing"), "");
    EXPECT_EQ(Store().GetString("missing", "0"), "0");
}

TEST_P(PreferenceStoreContract, ReadOfAnotherKindGivesTheDefault) {
    Store().SetInt("int", 12);
    Store().SetFloat("float", 12.0f);
    Store().SetString("string", "12");
    Reopen();
    // Values are not converted between kinds: the integer 12 is not read as 12.0f, and the text
    // "12" is not parsed as a number.
    EXPECT_EQ(Store().GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("int", "none"), "none");
    EXPECT_EQ(Store().GetInt("float", -1), -1);
    EXPECT_EQ(Store().GetString("float", "none"), "none");
    EXPECT_EQ(Store().GetInt("string", -1), -1);
    EXPECT_EQ(Store().GetFloat("string", -1.0f), -1.0f);
    // HasKey looks at presence alone, so it can be true while a read of the wrong kind gives the
    // default.
    EXPECT_TRUE(Store().HasKey("string"));
}

TEST_P(PreferenceStoreContract, WritingAnotherKindReplacesTheValue) {
    Store().SetInt("key", 5);
    Store().SetString("key", "five");
    Reopen();
    EXPECT_EQ(Store().GetInt("key", -1), -1);
    EXPECT_EQ(Store().GetString("key"), "five");
    // One key holds one value of one kind. Keeping the integer beside the text could list the key
    // twice.
    EXPECT_EQ(Store().Keys(), std::vector<std::string>{"key"});
}

TEST_P(PreferenceStoreContract, StoredDefaultIsToldApartByPresence) {
    Store().SetInt("zero", 0);
    Reopen();
    // GetInt would give 0 here whether or not the key was stored, so HasKey is the way to tell.
    EXPECT_TRUE(Store().HasKey("zero"));
    EXPECT_FALSE(Store().HasKey("Zero")) << "keys are case-sensitive";
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    Store().SetInt("a", 1);
    Store().SetInt("b", 2);
    EXPECT_TRUE(Store().DeleteKey("a"));
    // Deleting a key that is not there counts as success: the result tells whether the store
    // worked, not whether something was removed.
    EXPECT_TRUE(Store().DeleteKey("never-stored"));
    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetInt("a", -1), -1);
    EXPECT_EQ(Store().GetInt("b"), 2);
}

TEST_P(PreferenceStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    Store().SetInt("a", 1);
    Store().SetString("b", "x");
    EXPECT_TRUE(Store().DeleteAll());
    Reopen();
    EXPECT_TRUE(Store().Keys().empty());
    // Written after the wipe and the reopen, to show that the store still takes new values and was
    // not left closed or without its table.
    Store().SetInt("c", 3);
    EXPECT_EQ(Store().GetInt("c"), 3);
}

TEST_P(PreferenceStoreContract, KeysAreSortedByteWise) {
    // Stored out of order, so the sorted result cannot come from the order of writing. The key "a"
    // comes before "a1" because a prefix sorts first.
    for (const char* key : {"b", "a", "B", "ä", "a1", "A"}) Store().SetInt(key, 1);
    Reopen();
    // Upper case before lower case, multi-byte UTF-8 after ASCII.
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"A", "B", "a", "a1", "b", "ä"}));
}

TEST_P(PreferenceStoreContract, AwkwardKeysAreOrdinaryKeys) {
    // The last key is built with its length, 3 + 1 + 6 = 10 bytes, because a plain literal would
    // end at the NUL. Others hold quotes and the wildcards of SQL patterns, which must be matched
    // as plain characters.
    const std::string keys[] = {"",           "it's", "\"double\"", "x'); DROP TABLE preferences; --", "%_*?",
                                "with space", "ключ", "键🙂",    std::string("nul\0inside", 10)};
    // Adding 100 keeps each value different from the others and from the default of 0; index 3
    // stores 103.
    for (size_t i = 0; i < std::size(keys); ++i) Store().SetInt(keys[i], static_cast<int32_t>(i) + 100);
    Reopen();
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(Store().HasKey(keys[i])) << "index " << i;
        EXPECT_EQ(Store().GetInt(keys[i]), static_cast<int32_t>(i) + 100) << "index " << i;
    }
    EXPECT_FALSE(Store().HasKey("nul")) << "a key is not cut at a NUL byte";
    EXPECT_EQ(Store().Keys().size(), std::size(keys));
    Store().DeleteKey("it's");
    EXPECT_FALSE(Store().HasKey("it's"));
    // Exactly one key fewer, so the quote in the deleted key did not make the delete match others.
    EXPECT_EQ(Store().Keys().size(), std::size(keys) - 1);
}

// The last argument turns each kind's name into the test's suffix, so names must be unique and
// hold just letters, digits or underscores. SqliteCached runs the same tests without reopening,
// which leaves the open store to answer for what it wrote.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(
        StoreKind{"Memory", [] { return std::unique_ptr<StoreUnderTest>(new MemoryStore()); }},
        StoreKind{"Sqlite", [] { return std::unique_ptr<StoreUnderTest>(new SqliteStore(true)); }},
        StoreKind{"SqliteCached", [] { return std::unique_ptr<StoreUnderTest>(new SqliteStore(false)); }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh
