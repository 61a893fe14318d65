/*
 * Writes preferences through one store, closes or flushes it, then checks what a later store or a
 * separate SQLite connection finds. PrefsTest runs the same cases on the in-memory and the SQLite
 * store, with reopen() forcing the SQLite one through its file. SqlitePrefsTest covers what a file
 * brings with it: when writes land, a process that dies, damaged or foreign databases, locks and
 * permissions. Those cases prepare the file first, open the store on it, then compare log lines,
 * folder contents and stored values. Pending writes are invisible to other connections until a
 * flush, a close or the end of an engine frame.
 */
#include "engine/io/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <thread>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/io/scratch_dir.h"
#include "tests/engine/io/stored_value.h"
#include "tests/support/web.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using test::storedInt;

// The same behaviour is asked of both stores; for the file store every check
// runs after the store was closed and opened again.
class PrefsTest : public testing::TestWithParam<bool> {
protected:
    bool onDisk() const { return GetParam(); }
    std::string path() const { return (dir.path / "prefs.db").string(); }
    std::unique_ptr<PrefStore> open() const { return onDisk() ? openSqlitePrefs(path()) : makeMemoryPrefs(); }
    // The old store is destroyed before the new one opens. A plain assignment would run open()
    // first, and the new store would then miss the writes the old one still held back. The memory
    // store is kept as it is, since a fresh one would be empty.
    void reopen() {
        if (!onDisk()) return;
        store.reset();
        store = open();
    }

    // Declared before the store because the store's initializer asks for path(), which reads this
    // folder. Destruction runs the other way round, so the store closes its file before the folder
    // is removed.
    ScratchDir dir;
    std::unique_ptr<PrefStore> store = open();
};

INSTANTIATE_TEST_SUITE_P(Stores, PrefsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_P(PrefsTest, EachKindRoundTripsAndOtherKindsReadAsTheDefault) {
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would be the negation of a wider type.
    store->setInt("lvl", -2147483647 - 1);
    store->setFloat("volume", 0.75f);
    store->setString("Language", "Russian");
    store->setString("empty", "");
    reopen();

    EXPECT_EQ(store->getInt("lvl"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->getFloat("volume"), 0.75f);
    EXPECT_EQ(store->getString("Language"), "Russian");
    // An empty string is a stored value, not an absent key: hasKey() reports it and the default
    // "x" is not used.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty", "x"), "");

    // There is no conversion between kinds. "lvl" holds an int, so reading it as a float or a
    // string gives the caller's default, just as for an absent key.
    EXPECT_EQ(store->getFloat("lvl", 9.f), 9.f);
    EXPECT_EQ(store->getString("lvl", "d"), "d");
    EXPECT_EQ(store->getInt("volume", 5), 5);
    EXPECT_EQ(store->getInt("Language", 7), 7);
    EXPECT_EQ(store->getInt("absent", 3), 3);
    EXPECT_TRUE(std::isnan(store->getFloat("absent", std::nanf(""))));

    // A write of another kind replaces the key's kind.
    store->setFloat("lvl", 2.5f);
    reopen();
    EXPECT_EQ(store->getInt("lvl", -1), -1);
    EXPECT_EQ(store->getFloat("lvl"), 2.5f);
}

TEST_P(PrefsTest, FloatsKeepEveryBit) {
    const uint32_t bits[] = {
        0x7fc00000u,  // quiet NaN
        0xffc00001u,  // negative NaN with a payload
        0x7f800001u,  // signalling NaN
        0x80000000u,  // -0
        0x00000001u,  // smallest denormal
        0x807fffffu,  // largest negative denormal
        0x7f800000u,  // +infinity
        0xff800000u,  // -infinity
        0x7f7fffffu,  // largest finite
        0x3f800000u,  // 1
    };
    // The key is the bit pattern in decimal, for example "f1" for the smallest denormal, so each
    // pattern has a row of its own.
    for (uint32_t b : bits) store->setFloat("f" + std::to_string(b), std::bit_cast<float>(b));
    reopen();
    for (uint32_t b : bits) {
        uint32_t want = b;
#if defined(__EMSCRIPTEN__)
        // WebAssembly quiets a signalling NaN on its way through a float: it comes
        // back a NaN with its sign and payload, and the quiet bit set.
        if (b == 0x7f800001u) want = 0x7fc00001u;
#endif
        // Compared as integers because a NaN differs from itself and -0 equals 0 when compared as
        // floats. The default 42 matches none of the patterns, so a lost key fails too.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("f" + std::to_string(b), 42.f)), want) << std::hex << b;
    }
}

TEST_P(PrefsTest, DeletesLastAcrossReopening) {
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setString("c", "3");
    // Flushed first, so that for the file store the delete has to remove a stored row and not just
    // cancel a pending write.
    store->flush();
    store->deleteKey("a");
    store->deleteKey("never-there");
    reopen();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("a", -1), -1);
    EXPECT_TRUE(store->hasKey("b"));

    // From here to reopen() nothing is flushed, so the changes have to take effect in the order
    // they were made: "d" comes after deleteAll() and survives, and "c" is deleted and then set
    // again, ending as "again".
    store->deleteAll();
    store->setInt("d", 4);
    store->deleteKey("c");
    store->setString("c", "again");
    reopen();
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("d"), 4);
    EXPECT_EQ(store->getString("c"), "again");
}

TEST_P(PrefsTest, KeysAndValuesAreStoredLiterally) {
    // The last key is built with its length, 3 + 1 + 6 = 10 characters, because a plain literal
    // would end at the NUL.
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "%_*?",
        "",
        "Ключ",
        std::string("nul\0inside", 10),
    };
    // A row the odd keys must not touch. If one of them were run as SQL or matched as a pattern,
    // this value could change or vanish.
    store->setInt("bystander", 11);
    for (const auto& k : keys) store->setString(k, "v:" + k);
    reopen();
    EXPECT_EQ(store->getInt("bystander"), 11);
    for (const auto& k : keys) {
        EXPECT_TRUE(store->hasKey(k)) << k;
        EXPECT_EQ(store->getString(k), "v:" + k);
    }
    // These would exist if a key had been cut short: "nul" at the NUL byte, "x" at the quote that
    // follows it.
    EXPECT_FALSE(store->hasKey("nul"));
    EXPECT_FALSE(store->hasKey("x"));
}

class SqlitePrefsTest : public testing::Test {
protected:
    ScratchDir dir;
    // ScratchDir makes only the outer folder, so "data" and "nested" do not exist until a test or
    // openSqlitePrefs() creates them.
    std::string path = (dir.path / "data" / "nested" / "prefs.db").string();
};

TEST_F(SqlitePrefsTest, WritesReachTheFileOnFlushOrWhenTheStoreCloses) {
    auto writer = openSqlitePrefs(path);
    EXPECT_TRUE(fs::exists(path));  // its folder was made
    writer->setInt("deaths", 3);
    // The temporary store is a second reader on the same file and closes at the end of the
    // statement, while the writer stays open with its change pending.
    EXPECT_FALSE(openSqlitePrefs(path)->hasKey("deaths"));  // held back until flushed
    writer->flush();
    EXPECT_EQ(openSqlitePrefs(path)->getInt("deaths"), 3);

    writer->setInt("deaths", 4);
    writer.reset();
    EXPECT_EQ(openSqlitePrefs(path)->getInt("deaths"), 4);
}

TEST_F(SqlitePrefsTest, AProcessThatDiesKeepsWhatItFlushed) {
    VX_NOT_UNDER_NODE("it starts another process");
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = openSqlitePrefs(path);
        store->setInt("lvl", 7);
        store->flush();
        store->setInt("lvl", 8);
        store->setInt("deaths", 1);
        // Leaving this way keeps the store's destructor from writing the pending values, which an
        // ordinary return would do. So 8 and "deaths" are lost, and the parent must find 7.
        _exit(0);  // no destructor, no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a child that reached _exit() from one killed by a signal, whose file would prove
    // nothing.
    ASSERT_TRUE(WIFEXITED(status));
    auto store = openSqlitePrefs(path);
    EXPECT_EQ(store->getInt("lvl"), 7);
    EXPECT_FALSE(store->hasKey("deaths"));
}

// Changes the file behind the store's back through a connection of its own. ASSERT_EQ returns only
// from this helper, so the calling test goes on after a failed open.
void execSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Lists the files the store has moved out of the way, recognised by their name prefix. It looks
// only directly in the folder, which must exist, as directory_iterator throws otherwise.
std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("prefs.db.corrupt-")) out.push_back(e.path());
    return out;
}

TEST_F(SqlitePrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             std::string bytes(5000, '\x5a');
             bytes += "not a db";
             test::writeFile(p, bytes);
         }},
        {"damaged pages",
         [](const std::string& p) {
             auto store = openSqlitePrefs(p);
             for (int i = 0; i < 2000; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
             // Closing puts the rows into the file before it is damaged, and leaves no open store
             // that could write over the damage.
             store.reset();
             // Opening for both reading and writing keeps the contents; writing alone would
             // truncate the file.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Bytes 12288 to 20479 are overwritten. The SQLite header at the start stays intact,
             // so the damage has to be found further in. The 2000 values of 40 characters take at
             // least 80000 bytes, so the range lies inside the file.
             f.seekp(4096 * 3);
             f << std::string(8192, '\xff');
         }},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path);
        fs::create_directories(fs::path(path).parent_path());
        c.make(path);
        std::string before = *test::readFile(path);

        LogCapture log;
        auto store = openSqlitePrefs(path);
        // One line in total, so both texts checked below belong to the same message.
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("Preference file " + path + " is unreadable"));
        EXPECT_TRUE(log.contains("moved to " + path + ".corrupt-"));
        auto aside = setAside(fs::path(path).parent_path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(test::readFile(aside[0]) == before);  // untouched

        EXPECT_FALSE(store->hasKey("lvl"));
        EXPECT_EQ(store->getInt("lvl", 1), 1);
        store->setInt("lvl", 5);
        // The replacement has to be a real file store: the value must survive closing, and the
        // reopening must not log a second line.
        store.reset();
        EXPECT_EQ(openSqlitePrefs(path)->getInt("lvl"), 5);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    Log::setQuiet(false);
}

TEST_F(SqlitePrefsTest, AValueOfTheWrongShapeIsDroppedWithALogLine) {
    auto store = openSqlitePrefs(path);
    store->setInt("ok", 1);
    store->setFloat("bad", 1.f);
    store.reset();
    // The row keeps its key and its recorded kind, and only the value turns into text, so a single
    // entry is bad in an otherwise sound database.
    execSql(path, "UPDATE prefs SET value = 'text' WHERE key = 'bad'");

    Log::setQuiet(true);
    LogCapture log;
    store = openSqlitePrefs(path);
    Log::setQuiet(false);
    // Counted before any value is read, so the line comes from opening the store.
    EXPECT_EQ(log.count("Preference bad holds an unreadable value"), 1);
    EXPECT_EQ(store->getInt("ok"), 1);
    EXPECT_FALSE(store->hasKey("bad"));
    EXPECT_EQ(store->getFloat("bad", 3.f), 3.f);
    EXPECT_TRUE(setAside(fs::path(path).parent_path()).empty());
}

TEST_F(SqlitePrefsTest, EveryWriteIsInTheFileWhenItsFrameEnds) {
    Engine e;
    // The engine takes over the store. No flush() is called in this test, so whatever storedInt()
    // sees through its own connection was committed by frame().
    e.setPrefs(openSqlitePrefs(path));
    e.prefs().setInt("lvl", 4);
    e.prefs().setInt("jumps", 12);
    e.frame(1.0 / 60.0);
    EXPECT_EQ(storedInt(path, "lvl"), 4);
    EXPECT_EQ(storedInt(path, "jumps"), 12);
    e.prefs().deleteKey("jumps");
    e.frame(1.0 / 60.0);
    EXPECT_EQ(storedInt(path, "jumps"), std::nullopt);
    EXPECT_EQ(storedInt(path, "lvl"), 4);
}

TEST_F(SqlitePrefsTest, ALaterLayoutOrAnotherProgramsDatabaseIsLeftAlone) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"another program's database", "CREATE TABLE scores(name, points)"},
        {"a later layout", "PRAGMA user_version = 99"},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path);
        // SQLite creates a missing file but not a missing folder, so the folder must be there
        // before execSql() opens the path.
        fs::create_directories(fs::path(path).parent_path());
        execSql(path, c.sql);
        std::string before = *test::readFile(path);
        LogCapture log;
        auto store = openSqlitePrefs(path);
        // A write, a flush and a close are the three moments at which the store could touch the
        // file. The byte comparison below covers all of them.
        store->setInt("lvl", 5);
        store->flush();
        store.reset();
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("changes will not be kept"));
        EXPECT_TRUE(setAside(fs::path(path).parent_path()).empty());
        EXPECT_TRUE(test::readFile(path) == before);
    }
    Log::setQuiet(false);
}

// Another program holding the file: the sqlite3 client in a transaction, a backup tool.
struct Holder {
    sqlite3* db = nullptr;
    // The journal mode is set first because SQLite does not change it inside a transaction. The
    // prefs table must already exist for the UPDATE, so a store has to have been opened on the
    // path before. In WAL mode readers still get in during the exclusive transaction; with a
    // rollback journal they are shut out.
    Holder(const std::string& path, const char* journalMode) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(journalMode);
        exec("BEGIN EXCLUSIVE");
        exec("UPDATE prefs SET value = value");  // a write in hand, as a real holder has
    }
    ~Holder() {
        exec("ROLLBACK");
        sqlite3_close(db);
    }
    void exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
};

TEST_F(SqlitePrefsTest, AStoreAnotherProgramHoldsLockedIsNeverMovedNorOverwritten) {
    VX_NOT_UNDER_NODE("node's files take no locks");
    struct Case {
        const char* what;
        const char* journalMode;
        bool readable;  // whether the holder still lets readers in
    };
    const Case cases[] = {
        {"our own file, held while writing", "PRAGMA journal_mode = WAL", true},
        {"a file the holder turned back to a rollback journal", "PRAGMA journal_mode = DELETE", false},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path);
        // The temporary store closes at the end of the statement, so 6 is in the file and no other
        // connection is open when the holder changes the journal mode.
        openSqlitePrefs(path)->setInt("lvl", 6);
        std::optional<Holder> holder;
        holder.emplace(path, c.journalMode);

        LogCapture log;
        auto store = openSqlitePrefs(path);
        // With WAL the stored 6 can be read under the lock. With the rollback journal nothing can
        // be read, and getInt() falls back to 0.
        EXPECT_EQ(store->getInt("lvl"), c.readable ? 6 : 0);
        store->setInt("lvl", 9);
        store->flush();
        store->setInt("deaths", 1);
        store->flush();
        EXPECT_EQ(store->getInt("lvl"), 9);  // the session plays on with its own changes
        EXPECT_EQ(log.count("is locked by another program"), 1);
        EXPECT_EQ(log.count("in-memory copy, changes will not be kept"), 1);
        // Two flushes and still one line: the lock is reported once, not at each attempt to write.
        EXPECT_EQ(log.lines.size(), 1u);

        // The lock goes before the store does, so a write on closing would now succeed and show up
        // as 9 instead of 6.
        holder.reset();
        store.reset();  // closing writes nothing either
        EXPECT_TRUE(setAside(fs::path(path).parent_path()).empty());
        EXPECT_EQ(storedInt(path, "lvl"), 6);
        EXPECT_EQ(storedInt(path, "deaths"), std::nullopt);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    Log::setQuiet(false);
}

TEST_F(SqlitePrefsTest, AStoreReleasedWithinTheBusyTimeoutIsWrittenAsUsual) {
    VX_NOT_UNDER_NODE("node's files take no locks");
    openSqlitePrefs(path)->setInt("lvl", 2);
    auto store = openSqlitePrefs(path);
    std::optional<Holder> holder;
    holder.emplace(path, "PRAGMA journal_mode = WAL");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder.reset();
    });
    LogCapture log;
    store->setInt("lvl", 3);
    // Waits for the lock if the holder still has it; the other thread lets go after about 50 ms.
    // No log line may result, since a short wait is not a failure.
    store->flush();
    release.join();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(storedInt(path, "lvl"), 3);
}

// The store as a user who may read the file but not write it, nor its folder.
TEST_F(SqlitePrefsTest, AReadOnlyStorePlaysWithWhatItHoldsAndSaysOnceThatChangesAreNotKept) {
    VX_NOT_UNDER_NODE("the files' permissions are not kept");
    {
        auto store = openSqlitePrefs(path);
        store->setInt("lvl", 7);
        store->setString("Language", "Russian");
    }
    // Set after the store above has closed, because its closing still has to write the two values.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto folder = fs::path(path).parent_path();
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    std::string before = *test::readFile(path);

    // Giving up root cannot be undone within a process, so the store is tried in a child and the
    // test itself keeps its rights.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Root may write anything; play the part of an ordinary user.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        Log::setQuiet(true);
        LogCapture log;
        auto store = openSqlitePrefs(path);
        // The child collects its results in a flag and returns them as its exit code, because test
        // failures recorded in a forked process do not reach the parent.
        bool ok = store->getInt("lvl") == 7 && store->getString("Language") == "Russian";
        store->setInt("lvl", 8);
        store->flush();
        ok = ok && store->getInt("lvl") == 8;
        store.reset();
        ok = ok && log.lines.size() == 1 && log.contains("Preference file " + path + " is read-only") &&
             log.contains("changes will not be kept");
        if (!ok)
            for (auto& l : log.lines) std::fprintf(stderr, "child log: %s\n", l.c_str());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(setAside(folder).empty());
    EXPECT_TRUE(test::readFile(path) == before);
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace vx
