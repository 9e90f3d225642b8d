#include "contacts/address_book.h"

#include "toolkit/text_file.h"
#include "toolkit/text_functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using AddressBook::ReadBounds;

namespace {

bool walkSpent(const ReadBounds& bounds) {
    return bounds.entries <= 0 || bounds.pathCharacters <= 0;
}

// Once a card has been refused, or lines or bytes are left unread, nothing more is read.
bool stopped(const ReadBounds& bounds) {
    return (bounds.contacts <= 0 || bounds.lines <= 0 || bounds.totalBytes <= 0) && bounds.leftOut;
}

// Takes the contacts read into contacts while the bounds on cards and on names last. A damaged card counts
// as a card: each costs work to read.
auto taker(QList<Contact>& contacts, ReadBounds& bounds) {
    return [&contacts, &bounds](std::optional<Contact>&& contact) {
        const qint64 characters =
            contact ? characterCount(contact->firstName) + characterCount(contact->lastName) : 0;
        if (bounds.contacts <= 0 || characters > bounds.nameCharacters) {
            bounds.leftOut = true;
            bounds.contacts = 0;
            return false;
        }
        --bounds.contacts;
        bounds.nameCharacters -= characters;
        if (contact) contacts.append(std::move(*contact));
        return true;
    };
}

// The cards of bytes, read into contacts as far as the bounds allow.
void parse(QByteArrayView bytes, ReadBounds& bounds, QList<Contact>& contacts) {
    if (!AddressBook::parseVCards(bytes, taker(contacts, bounds), bounds.lines)) bounds.leftOut = true;
}

enum class Kind { Missing, File, Folder, Link, Other };

struct Look {
    Kind kind = Kind::Missing;
    qint64 size = 0;
    // Which file it is and when it last changed, so that another one in its place, or a write to it, is seen.
    dev_t device = 0;
    ino_t inode = 0;
    qint64 changed = 0; // in nanoseconds
    bool operator==(const Look&) const = default;
};

// What lies at path and its size. A link is followed unless asked not to: one to nothing is missing.
Look look(const QByteArray& path, bool followLinks = true) {
    struct stat status {};
    if ((followLinks ? ::stat : ::lstat)(path.constData(), &status) != 0) return {};
    const mode_t mode = status.st_mode;
    return {S_ISREG(mode)   ? Kind::File
            : S_ISDIR(mode) ? Kind::Folder
            : S_ISLNK(mode) ? Kind::Link
                            : Kind::Other,
            status.st_size, status.st_dev, status.st_ino,
            qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

struct Entry {
    QString path;
    QString name;
    Kind kind;
    bool link;
};

// Calls visit with each entry of folder, and of its subfolders when asked, while the bounds last. Links to
// folders and hidden folders are not entered: a link may lead to / or back up into a loop. Every entry
// counts, hidden ones and those visit skips too, so that no folder is read on without end. The kind of most
// entries comes with their name: only links, and entries of file systems that do not tell, cost a call more.
template <typename Visit> void walk(const QString& folder, bool subfolders, ReadBounds& bounds, Visit visit) {
    QStringList folders{folder};
    for (qsizetype next = 0; next < folders.size(); ++next) {
        const QByteArray encoded = QFile::encodeName(folders[next]);
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(encoded.constData()), ::closedir);
        if (!dir) continue;
        while (const dirent* found = ::readdir(dir.get())) {
            const QByteArray name(found->d_name);
            if (name == "." || name == "..") continue;
            if (walkSpent(bounds)) {
                bounds.leftOut = true;
                return;
            }
            const QByteArray path = encoded + '/' + name;
            --bounds.entries;
            bounds.pathCharacters -= path.size();
            if (name.startsWith('.')) continue;
            Entry entry{QFile::decodeName(path), QFile::decodeName(name), Kind::Other, false};
            switch (found->d_type) {
            case DT_REG:
                entry.kind = Kind::File;
                break;
            case DT_DIR:
                entry.kind = Kind::Folder;
                break;
            case DT_LNK:
                entry.kind = Kind::Link;
                break;
            case DT_UNKNOWN:
                entry.kind = look(path, false).kind;
                break;
            default:
                break;
            }
            if (entry.kind == Kind::Link) {
                entry.link = true;
                entry.kind = look(path).kind;
            }
            if (subfolders && entry.kind == Kind::Folder && !entry.link) folders.append(entry.path);
            visit(entry);
        }
    }
}

// How much of a .vcf file is read at a time. With the part of a line that the vCard reader keeps (256 KB
// at most), reading a file takes this little memory whatever its size.
constexpr qsizetype pieceBytes = 256 * 1024;

bool onlyLineBreaks(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// Reads the cards of one .vcf file as far as the bounds allow, a piece at a time into buffer; past the bound
// on bytes, only line breaks. False when the files are spent.
bool readFile(const QString& path, ReadBounds& bounds, QList<Contact>& contacts, QByteArray& buffer) {
    if (bounds.files <= 0) {
        // A file past the bound is not opened: only an empty one is known to hold no card.
        const Look file = look(QFile::encodeName(path));
        if (file.kind == Kind::File && file.size == 0) return true;
        bounds.leftOut = true;
        return false;
    }
    --bounds.files;
    // The walk saw a regular file, but a pipe or device may have taken its place since.
    RegularFile file(path);
    if (!file.isOpen()) return true;
    AddressBook::VCardReader reader(taker(contacts, bounds), bounds.lines);
    for (;;) {
        // A byte past what may be looked through beyond the bound tells that the file holds more.
        const qint64 left = std::clamp<qint64>(bounds.totalBytes, 0, buffer.size());
        const qint64 past = std::clamp<qint64>(bounds.lineBreaksPastTheBytes, 0, buffer.size());
        const qint64 wanted = std::min<qint64>(buffer.size(), left + past + 1);
        const qint64 n = file.read(buffer.data(), wanted);
        // A file that cannot be read on ends there.
        if (n <= 0) break;
        const qint64 used = std::min(n, left);
        bounds.totalBytes -= used;
        if (!reader.read(QByteArrayView(buffer.constData(), used))) {
            bounds.leftOut = true;
            return true;
        }
        if (n > used) {
            // A card cut off by the bound is left out, as one cut off by the end of a file.
            bounds.lineBreaksPastTheBytes -= n - used;
            if (bounds.lineBreaksPastTheBytes < 0 ||
                !onlyLineBreaks(QByteArrayView(buffer.constData() + used, n - used))) {
                bounds.leftOut = true;
                break;
            }
        }
        // A short read of a file that tells its size is its end: no further read is needed to find it.
        if (file.size() > 0 && n < wanted) break;
    }
    if (!reader.finish()) bounds.leftOut = true;
    return true;
}

} // namespace

QList<Contact> AddressBook::readContacts() {
    ReadBounds bounds;
    return readContacts(bounds);
}

QList<Contact> AddressBook::readContacts(ReadBounds& bounds) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) return {};
    QList<Contact> contacts = readFolder(dataHome + QStringLiteral("/contacts"), bounds);
    const QDir books(dataHome + QStringLiteral("/evolution/addressbook"));
    QStringList names;
    walk(books.path(), false, bounds, [&names](const Entry& entry) {
        if (entry.kind == Kind::Folder) names.append(entry.name);
    });
    names.sort();
    for (const QString& book : std::as_const(names))
        contacts += readEvolutionDatabase(books.filePath(book + QStringLiteral("/contacts.db")), bounds);
    return contacts;
}

QList<Contact> AddressBook::readFolder(const QString& folder) {
    ReadBounds bounds;
    return readFolder(folder, bounds);
}

QList<Contact> AddressBook::readFolder(const QString& folder, ReadBounds& bounds) {
    if (folder.isEmpty() || stopped(bounds)) return {};
    // Only regular files: opening a pipe or a device could wait forever, or do what the device does.
    QStringList paths;
    walk(folder, true, bounds, [&paths](const Entry& entry) {
        if (entry.kind == Kind::File && entry.name.endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive))
            paths.append(entry.path);
    });
    paths.sort();

    QList<Contact> contacts;
    QByteArray buffer;
    if (!paths.isEmpty()) buffer.resize(pieceBytes);
    for (const QString& path : std::as_const(paths))
        if (stopped(bounds) || !readFile(path, bounds, contacts, buffer)) break;
    return contacts;
}

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// How often SQLite reports its progress, in virtual machine steps.
constexpr int stepsPerProgressCall = 1000;

// SQLite's memory is bounded for the whole process while a book is read, then as it was.
class HeapLimit {
public:
    explicit HeapLimit(qint64 bytes) : previous_(sqlite3_hard_heap_limit64(-1)) {
        sqlite3_hard_heap_limit64(previous_ > 0 ? std::min<qint64>(previous_, bytes) : bytes);
    }
    ~HeapLimit() { sqlite3_hard_heap_limit64(previous_); }
    HeapLimit(const HeapLimit&) = delete;
    HeapLimit& operator=(const HeapLimit&) = delete;

private:
    sqlite3_int64 previous_;
};

// Only a real table whose cards are stored: a view, a virtual table or a computed column may make
// SQLite work without end for each card.
bool hasStoredCards(sqlite3* db) {
    const Statement isTable = prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                          "AND lower(name) = 'folder_id' AND sql NOT LIKE 'CREATE VIRTUAL%'");
    if (!isTable || sqlite3_step(isTable.get()) != SQLITE_ROW) return false;
    // 0: an ordinary column; 3: a generated column that is stored, and so read like one.
    const Statement column =
        prepare(db, "SELECT hidden FROM pragma_table_xinfo('folder_id') WHERE lower(name) = 'vcard'");
    if (!column || sqlite3_step(column.get()) != SQLITE_ROW) return false;
    const int hidden = sqlite3_column_int(column.get(), 0);
    return hidden == 0 || hidden == 3;
}

// The card's bytes as UTF-8: SQLite converts text kept in UTF-16; a blob is taken as it is.
QByteArrayView cardBytes(sqlite3_stmt* statement, int column) {
    const char* data = nullptr;
    if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
        data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    else
        data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data && size > 0 ? QByteArrayView(data, size) : QByteArrayView();
}

// SQLite opens a book's files with open(): the database, and beside it the journal, the log and its index.
// While a book is read, each is opened without waiting and kept only when it is a regular file, so that a
// pipe or device put in one's place at any moment cannot make the reading wait; and none is created, so that
// the book's folder is left as it was.
int openRegularFile(const char* path, int flags, int mode) {
    // Read-only whatever SQLite asks, so that nothing of a book can be written through it.
    const int fd =
        ::open(path, (flags & ~(O_CREAT | O_ACCMODE)) | O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) return fd;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
    ::close(fd);
    errno = ENXIO;
    return -1;
}

// Nor does SQLite remove, make or change anything while a book is read: it would delete a log found beside an
// empty database, and the log may hold all of the book's cards; it gives an empty log the database's mode,
// and, run as root, the log and its index the database's owner. It goes on without these.
int refuseToRemove(const char*) {
    errno = EACCES;
    return -1;
}
int refuseToMake(const char*, mode_t) {
    errno = EACCES;
    return -1;
}
int refuseToChangeMode(int, mode_t) {
    errno = EPERM;
    return -1;
}
int refuseToChangeOwner(int, uid_t, gid_t) {
    errno = EPERM;
    return -1;
}

// While a book is read, SQLite's file system opens only regular files, changes nothing, and sleeps only as
// one of the reading's waits for Evolution's server; then as it did: the rest of the process (Qt's own SQLite
// connections among it) creates and deletes files as before.
class ReadOnlyFileSystem {
public:
    explicit ReadOnlyFileSystem(ReadBounds& bounds) : vfs_(sqlite3_vfs_find(nullptr)), bounds_(bounds) {
        if (!vfs_ || vfs_->iVersion < 3 || !vfs_->xGetSystemCall || !vfs_->xSetSystemCall || !vfs_->xSleep)
            return;
        const std::pair<const char*, sqlite3_syscall_ptr> calls[]{
            {"open", reinterpret_cast<sqlite3_syscall_ptr>(openRegularFile)},
            {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(refuseToRemove)},
            {"rmdir", reinterpret_cast<sqlite3_syscall_ptr>(refuseToRemove)},
            {"mkdir", reinterpret_cast<sqlite3_syscall_ptr>(refuseToMake)},
            {"fchmod", reinterpret_cast<sqlite3_syscall_ptr>(refuseToChangeMode)},
            {"fchown", reinterpret_cast<sqlite3_syscall_ptr>(refuseToChangeOwner)},
        };
        for (const auto& [name, call] : calls) {
            const sqlite3_syscall_ptr previous = vfs_->xGetSystemCall(vfs_, name);
            if (!previous || vfs_->xSetSystemCall(vfs_, name, call) != SQLITE_OK) return;
            replaced_.append({name, previous});
        }
        sleep_ = vfs_->xSleep;
        vfs_->xSleep = sleepAsAWait;
        current_ = this;
    }
    ~ReadOnlyFileSystem() {
        for (const auto& [name, previous] : std::as_const(replaced_))
            vfs_->xSetSystemCall(vfs_, name, previous);
        if (sleep_) vfs_->xSleep = sleep_;
        current_ = nullptr;
    }
    ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
    ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;
    explicit operator bool() const { return sleep_ != nullptr; }

    // A wait of 10 ms, or less, for Evolution's server, while the waits for all books last.
    bool wait(int microseconds = 10'000) {
        if (bounds_.lockWaits <= 0) return false;
        --bounds_.lockWaits;
        sleep_(vfs_, std::clamp(microseconds, 0, 10'000));
        return true;
    }

private:
    // SQLite retries a log whose index does not match it on its own, sleeping longer each time: ten seconds
    // in all on a log that its writer left with a header alone. Each sleep is one of the waits; once they are
    // spent it retries at once, and soon gives up.
    static int sleepAsAWait(sqlite3_vfs*, int microseconds) {
        current_->wait(microseconds);
        return microseconds;
    }

    static inline ReadOnlyFileSystem* current_ = nullptr;
    sqlite3_vfs* vfs_;
    ReadBounds& bounds_;
    QList<std::pair<const char*, sqlite3_syscall_ptr>> replaced_;
    int (*sleep_)(sqlite3_vfs*, int) = nullptr;
};

// Out of steps or of memory: a bound, not the book's state, ended the reading. A lock still held once the
// waits are spent says nothing of what the book holds: it could not be read as it is.
bool endedByABound(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_INTERRUPT || primary == SQLITE_NOMEM;
}

// Reads the cards of the book at database into contacts as far as the bounds allow; SQLite's result when it
// stopped short. Immutable, SQLite takes the database alone, as a file that cannot change: no lock, no log.
// Else it reads the log's index without writing to it: the index a writer left when it died is not made
// again, but the log is read without it.
int readCards(const QByteArray& database, bool immutable, ReadOnlyFileSystem& fileSystem, ReadBounds& bounds,
              QList<Contact>& contacts) {
    const QByteArray uri =
        "file:" + database.toPercentEncoding("/") + (immutable ? "?immutable=1" : "?readonly_shm=1");
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const Database db(handle);
    if (opened != SQLITE_OK) return opened;
    // A far larger value is refused by SQLite before it is read into memory. The bound is on a whole row
    // too (the schema's rows among them), so it leaves room beyond the card.
    constexpr qint64 rowRoom = 64 * 1024;
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH,
                  int(std::clamp<qint64>(bounds.cardBytes + rowRoom, rowRoom, 1'000'000'000)));
    // Whatever a hostile database makes SQLite do, it stops after a bounded amount of work, counted over all
    // books.
    sqlite3_progress_handler(
        db.get(), stepsPerProgressCall,
        [](void* context) {
            auto* b = static_cast<ReadBounds*>(context);
            b->steps -= stepsPerProgressCall;
            return b->steps < 0 ? 1 : 0;
        },
        &bounds);
    // Evolution's data server may be writing; its lock is waited for a bounded number of times in all.
    sqlite3_busy_handler(
        db.get(),
        [](void* context, int) { return static_cast<ReadOnlyFileSystem*>(context)->wait() ? 1 : 0; },
        &fileSystem);
    const auto stoppedShort = [&db] { return sqlite3_extended_errcode(db.get()); };

    // One read transaction: the schema and every card come from one state of the book, taken once.
    if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return stoppedShort();
    if (!hasStoredCards(db.get())) {
        // A book without a table of stored cards has none to read; one that could not be looked at may.
        const int result = stoppedShort();
        return result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
    }
    // In rowid order, so that the reading can go on after a card too large to read.
    const Statement cards =
        prepare(db.get(), "SELECT rowid, vcard FROM folder_id WHERE rowid > ? ORDER BY rowid");
    const Statement rowAfter =
        prepare(db.get(), "SELECT rowid FROM folder_id WHERE rowid > ? ORDER BY rowid LIMIT 1");
    if (!cards || !rowAfter) return stoppedShort();
    sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
    sqlite3_bind_int64(cards.get(), 1, after);
    for (qint64 rows = 0;;) {
        const int result = sqlite3_step(cards.get());
        if (result == SQLITE_DONE) break;
        if (result != SQLITE_ROW && result != SQLITE_TOOBIG) return stoppedShort();
        if (rows >= bounds.cards || bounds.entries <= 0) {
            bounds.leftOut = true;
            break;
        }
        ++rows;
        --bounds.entries;
        if (result == SQLITE_TOOBIG) {
            // A row larger than any real card: SQLite refuses it unread, and the reading goes on after it.
            bounds.leftOut = true;
            sqlite3_reset(rowAfter.get());
            sqlite3_bind_int64(rowAfter.get(), 1, after);
            const int next = sqlite3_step(rowAfter.get());
            if (next == SQLITE_DONE) break;
            if (next != SQLITE_ROW) return stoppedShort();
            after = sqlite3_column_int64(rowAfter.get(), 0);
            sqlite3_reset(cards.get());
            sqlite3_bind_int64(cards.get(), 1, after);
            continue;
        }
        after = sqlite3_column_int64(cards.get(), 0);
        const QByteArrayView card = cardBytes(cards.get(), 1);
        // The database is counted as its cards are read: a large book is read as far as the bytes go.
        if (card.size() > bounds.totalBytes) {
            bounds.leftOut = true;
            break;
        }
        bounds.totalBytes -= card.size();
        if (card.size() > bounds.cardBytes) {
            bounds.leftOut = true;
            continue;
        }
        if (card.isEmpty()) continue;
        parse(card, bounds, contacts);
        if (stopped(bounds)) break;
    }
    return SQLITE_OK;
}

// A book's files as a reading finds them: its database, its rollback journal, its write-ahead log and the
// log's index.
struct BookFiles {
    Look database;
    Look journal;
    Look log;
    Look index;
    bool operator==(const BookFiles&) const = default;
};

BookFiles lookAtBook(const QByteArray& database) {
    // A link in the log's place is one, to be told, unless it leads to nothing: that is no log.
    Look log = look(database + "-wal", false);
    if (log.kind == Kind::Link && look(database + "-wal").kind == Kind::Missing) log = {};
    return {look(database), look(database + "-journal"), log, look(database + "-shm")};
}

// Whether the database's header says that it keeps its changes in a write-ahead log. In rollback mode a
// writer changes the database itself, and only its journal can undo a change it left unfinished.
bool inWalMode(const QByteArray& database) {
    const int fd = openRegularFile(database.constData(), O_RDONLY, 0);
    if (fd < 0) return false;
    char header[20];
    const bool read = ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    ::close(fd);
    // "SQLite format 3", the page size, then the versions for writing and for reading. SQLite opens the log
    // when the version for reading is 2, whatever the one for writing.
    return read && QByteArrayView(header, 16) == QByteArrayView("SQLite format 3", 16) && header[19] == 2;
}

// Whether the journal beside the database holds a change that SQLite would roll back before reading: as
// SQLite decides it, one whose first byte is not zero. An empty journal, or one whose header its writer
// zeroed as it committed, holds none. One that is not a regular file, or cannot be read, is taken as one.
bool hotJournal(const QByteArray& database, const Look& journal) {
    if (journal.kind == Kind::Missing) return false;
    if (journal.kind != Kind::File) return true;
    const int fd = openRegularFile((database + "-journal").constData(), O_RDONLY, 0);
    if (fd < 0) return true;
    char first = 0;
    const bool unread = ::pread(fd, &first, 1, 0) < 0;
    ::close(fd);
    return unread || first != 0;
}

// Whether the log or its index was made or removed between two looks, as a writer that opens or closes the
// book does: the one change after which a reading that ended short may find the book whole. A log that only
// grew, or a database that changed, says nothing of damage, which stays.
bool openedOrClosed(const BookFiles& was, const BookFiles& is) {
    const auto same = [](const Look& a, const Look& b) {
        return a.kind == b.kind && a.device == b.device && a.inode == b.inode;
    };
    return !same(was.log, is.log) || !same(was.index, is.index);
}

// Tells whether any of a book's files was made, removed, written or renamed since the look on which its
// reading was decided. The files are looked at again, by their size and status time, and compared with that
// look, which also sees a change made before the watch began; and the kernel reports each change made once
// the watch is on, however soon it comes after the look.
class BookWatch {
public:
    BookWatch(const QByteArray& database, const BookFiles& files) : database_(database), files_(files) {
        const qsizetype slash = database.lastIndexOf('/');
        const QByteArray name = database.mid(slash + 1);
        names_ = {name, name + "-journal", name + "-wal", name + "-shm"};
        const QByteArray folder = slash > 0 ? database.left(slash) : QByteArray("/");
        constexpr uint32_t changes = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                     IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch_ >= 0 && ::inotify_add_watch(watch_, folder.constData(), changes) < 0) {
            ::close(watch_);
            watch_ = -1;
        }
    }
    ~BookWatch() {
        if (watch_ >= 0) ::close(watch_);
    }
    BookWatch(const BookWatch&) = delete;
    BookWatch& operator=(const BookWatch&) = delete;

    bool changed() const { return lookAtBook(database_) != files_ || reported(); }

private:
    // Whether the kernel reported a change of one of the book's files, or of its folder itself. Reports of
    // other files are passed over, however many; only those queued by now are read, so that a folder that
    // another program keeps busy cannot keep the watch reading. When the queue overflowed, the looks decide.
    bool reported() const {
        int queued = 0;
        if (watch_ < 0 || ::ioctl(watch_, FIONREAD, &queued) != 0) return false;
        alignas(inotify_event) char reports[4096];
        while (queued > 0) {
            const ssize_t n = ::read(watch_, reports, sizeof reports);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            queued -= int(n);
            for (ssize_t at = 0; at < n;) {
                const auto* report = reinterpret_cast<const inotify_event*>(reports + at);
                if ((report->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) ||
                    (report->len > 0 && names_.contains(QByteArray(report->name))))
                    return true;
                at += ssize_t(sizeof(inotify_event) + report->len);
            }
        }
        return false;
    }

    QByteArray database_;
    QByteArrayList names_;
    BookFiles files_;
    int watch_ = -1;
};

// SQLite's result for a reading without locks during which the book's files changed: it does not count.
constexpr int changedAsItWasRead = -1;

// Reads the database alone, as a file that cannot change: SQLite then takes no lock and reads no log. A
// writer may open the book meanwhile and write into the database as it closes it, so the reading counts,
// however it ended, only when the book's files stayed as they were found.
int readDatabaseAlone(const QByteArray& database, const BookFiles& files, ReadOnlyFileSystem& fileSystem,
                      ReadBounds& bounds, QList<Contact>& contacts) {
    const BookWatch watch(database, files);
    const int result = readCards(database, true, fileSystem, bounds, contacts);
    return watch.changed() ? changedAsItWasRead : result;
}

// A reading begun again spends the bounds as they stood before the book's first reading (from), all but the
// waits, which stay spent; the cards of the readings before it are dropped.
void startAgain(ReadBounds& bounds, const ReadBounds& from, QList<Contact>& contacts) {
    const qint64 waits = bounds.lockWaits;
    bounds = from;
    bounds.lockWaits = waits;
    contacts.clear();
}

// A log no longer than its header holds no change: a writer that emptied it, or that stopped right after it
// began a new one.
constexpr qint64 logHeaderBytes = 32;

// Reads the book at database once, its files as they were found; SQLite's result when it stopped short.
int readBook(const QByteArray& database, const BookFiles& files, ReadOnlyFileSystem& fileSystem,
             ReadBounds& bounds, QList<Contact>& contacts) {
    // Without a log to read, a book in WAL mode holds all of its cards in its database. An index left behind
    // has nothing to tell then; a pipe or device in its place is damage, as in the place of any of the book's
    // files. A hot journal beside it holds a change left unfinished, which only SQLite undoes.
    const bool databaseHoldsAll = (files.index.kind == Kind::Missing || files.index.kind == Kind::File) &&
                                  !hotJournal(database, files.journal) && inWalMode(database);
    // A log that holds nothing leaves the whole book in its database. SQLite cannot open such a log without
    // its index, and with an index that does not match it retries for seconds.
    if (files.log.kind == Kind::File && files.log.size <= logHeaderBytes && databaseHoldsAll)
        return readDatabaseAlone(database, files, fileSystem, bounds, contacts);
    const int result = readCards(database, false, fileSystem, bounds, contacts);
    // A book closed cleanly has no log (a link to nothing is none), which SQLite would create to read it, and
    // stops before the first card.
    if ((result & 0xff) != SQLITE_CANTOPEN || files.log.kind != Kind::Missing || !databaseHoldsAll)
        return result;
    return readDatabaseAlone(database, files, fileSystem, bounds, contacts);
}

} // namespace

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path) {
    ReadBounds bounds;
    return readEvolutionDatabase(path, bounds);
}

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path, ReadBounds& bounds) {
    QList<Contact> contacts;
    // SQLite finds the journal and log beside the file a link leads to, so that is where the log is looked
    // for.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || stopped(bounds)) return contacts;
    const QByteArray database = QFile::encodeName(canonical);
    const HeapLimit heapLimit(bounds.heapBytes);
    ReadOnlyFileSystem fileSystem(bounds);
    // SQLite could then open a pipe and wait for good, or delete a file: the book is left unread.
    if (!fileSystem) {
        bounds.bookUnread = true;
        return contacts;
    }
    const ReadBounds before = bounds;
    for (;;) {
        const BookFiles files = lookAtBook(database);
        if (files.log.kind != Kind::Missing && files.log.kind != Kind::File) {
            bounds.bookUnread = true;
            break;
        }
        // SQLite reads a write-ahead log whole before the first card, so the log is counted whole, up front.
        if (bounds.books <= 0 || bounds.steps <= 0 || files.log.size > bounds.totalBytes) {
            bounds.leftOut = true;
            break;
        }
        bounds.totalBytes -= files.log.size;
        --bounds.books;
        const int result = readBook(database, files, fileSystem, bounds, contacts);
        if (result == SQLITE_OK) break;
        if (endedByABound(result)) {
            bounds.leftOut = true;
            break;
        }
        // A writer that has just opened the book makes its log's index at once, before its first read; until
        // then SQLite cannot read the log without making the index itself. A writer that closed the book as
        // it was read removed its log and index, one that opened it made them, or wrote into a database read
        // without locks. Each is waited for, and the book read again as it is now. Any other end short of the
        // last card is told, whatever its writer does meanwhile: damage stays, as does a book that could be
        // read only by writing beside it (a writer's journal to roll back, a log to delete or whose index is
        // missing).
        const bool writerAtWork = result == changedAsItWasRead || result == SQLITE_READONLY_RECOVERY ||
                                  result == SQLITE_READONLY_CANTINIT ||
                                  openedOrClosed(files, lookAtBook(database));
        if (!writerAtWork || !fileSystem.wait()) {
            // A reading that does not count lists nothing and spends nothing but its waits.
            if (result == changedAsItWasRead) startAgain(bounds, before, contacts);
            bounds.bookUnread = true;
            break;
        }
        startAgain(bounds, before, contacts);
    }
    return contacts;
}
