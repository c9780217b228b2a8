// Small persistent key/value store, one text file per store below "/etc/cim/": one line per key,
// "key value\r\n". Keys and values that hold white space, '%' or control bytes are written
// percent-escaped and read back unescaped, so plain tokens stay byte-identical in the file.
// Stores on one name, in one process or several, share the file: each operation holds an
// advisory lock (flock) on it, and works on the file the name holds at that moment.
#pragma once

#include <cstdint>
#include <ctime>
#include <pthread.h>
#include <string>
#include <vector>

namespace ORN {

class DataStore {
public:
    DataStore() = default;
    virtual ~DataStore() = default;

    // Results of the store operations.
    static constexpr int kStored = 0;
    static constexpr int kNotOpen = 1;
    static constexpr int kWriteFailed = 2;

    virtual int storeString(const std::string& key, const std::string& value) = 0;
    virtual std::string fetchString(const std::string& key) = 0;
    // false when done, true when the store is not open or the file could not be rewritten.
    virtual bool remove(const std::string& key) = 0;
    virtual bool exists(const std::string& key) = 0;
    virtual int storeUint64(const std::string& key, uint64_t value) = 0;
    virtual uint64_t fetchUint64(const std::string& key) = 0;
    virtual int storeTimeT(const std::string& key, long value) = 0;
    virtual long fetchTimeT(const std::string& key) = 0;
    virtual int storeBool(const std::string& key, bool value) = 0;
    virtual bool fetchBool(const std::string& key) = 0;

    // Stores the value unless the key already holds exactly that text, deciding under the lock
    // that the write takes (so against other processes' stores on the name too); `written` tells
    // whether it wrote. Results as storeString.
    virtual int storeStringUnlessEqual(const std::string& key, const std::string& value, bool& written) = 0;
    virtual int storeBoolUnlessEqual(const std::string& key, bool value, bool& written) = 0;
};

// Thrown when a store's file cannot be opened; carries the system's error text.
class DataStoreError {
public:
    explicit DataStoreError(const std::string& message) : _message(message) {}
    const std::string& getMessage() const { return _message; }
    const char* what() const { return _message.c_str(); }

private:
    std::string _message;
};

// A new store on "/etc/cim/" + name + ".txt", owned by the caller; throws DataStoreError.
DataStore* makeDataStore(const std::string& name);

// Percent-escaping of one store token (exposed for tests and for readers of the file).
std::string dataStoreEscape(const std::string& text);
std::string dataStoreUnescape(const std::string& token);

}  // namespace ORN

class DataStoreTxt : public ORN::DataStore {
public:
    explicit DataStoreTxt(const std::string& name);
    ~DataStoreTxt() override;

    DataStoreTxt(const DataStoreTxt&) = delete;
    DataStoreTxt& operator=(const DataStoreTxt&) = delete;

    int storeString(const std::string& key, const std::string& value) override;
    std::string fetchString(const std::string& key) override;
    bool remove(const std::string& key) override;
    bool exists(const std::string& key) override;
    int storeUint64(const std::string& key, uint64_t value) override;
    uint64_t fetchUint64(const std::string& key) override;
    int storeTimeT(const std::string& key, long value) override;
    long fetchTimeT(const std::string& key) override;
    int storeBool(const std::string& key, bool value) override;
    bool fetchBool(const std::string& key) override;
    int storeStringUnlessEqual(const std::string& key, const std::string& value, bool& written) override;
    int storeBoolUnlessEqual(const std::string& key, bool value, bool& written) override;

private:
    struct Pair {
        std::string key;    // as written in the file (escaped)
        std::string value;  // as written in the file (escaped)
        long offset;        // file position at which the pair begins
    };
    struct Contents {
        std::vector<Pair> pairs;
        bool clean = true;  // even token count and a line end after the last pair
        bool readOk = true;
    };

    // Looks the key up; value and offset of the first matching pair when found. Caller holds
    // the mutex.
    bool exists(const std::string& key, std::string* value, long* offset);
    Contents readAll();
    int appendLine(const std::string& key, const std::string& value);
    // storeString's work; with `unlessEqual` a key that holds the value already is left alone.
    int store(const std::string& key, const std::string& value, bool unlessEqual, bool& written);
    // Writes the pairs to a new file in the same directory and renames it over the store.
    bool rewrite(const std::vector<Pair>& pairs, const char* caller);
    // Opens the file by its name, creating it (mode 01600) when absent; -1 with errno set.
    int openByName();
    // Takes the lock (LOCK_SH or LOCK_EX) on the file the name holds now, re-opening it when
    // another store replaced it; false when it cannot. Caller holds the mutex.
    bool lockFile(int operation);
    void unlockFile();
    friend class DataStoreFileLock;

    pthread_mutex_t _mutex;
    std::string _filename;
    bool _open = false;
    int _fd = -1;  // the store file, opened for reading and writing
};
