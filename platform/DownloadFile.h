#pragma once
// The file a download writes into the library folder. Its bytes go to a new hidden file in that
// folder, created there itself (never through a link), and the file takes its own name only once
// every byte was written and flushed, and only if nothing of that name is there by then: an entry of
// that name, a link of any kind included, is never replaced nor written through. Whatever does not
// reach its name is removed.

#include <QString>

namespace cross {

// An entry called name is in folder: a file, a folder, or a link of any kind, also one that points
// nowhere (links are not followed).
bool IsNamePresent(const QString& folder, const QString& name);

class TDownloadFile {
public:
    enum class TCommit { Done, NamePresent, Failed };

    TDownloadFile() = default;
    // Removes the hidden file unless Commit gave it its name.
    ~TDownloadFile();
    TDownloadFile(const TDownloadFile&) = delete;
    TDownloadFile& operator=(const TDownloadFile&) = delete;

    // Makes the hidden file in folder for the plain file name name; false with Error() set.
    bool Open(const QString& folder, const QString& name);
    // All of bytes, or false with Error() set (a full disk, a file-size limit, ...).
    bool Write(const char* bytes, qint64 size);
    // Flushes the bytes to the disk, closes the file and gives it its name. Failed with Error() set.
    TCommit Commit();

    // The errno of what failed last.
    int Error() const { return Error_; }
    // Error() in the user's words.
    QString Reason() const;

private:
    void Discard();

    int Folder_ = -1;
    int File_ = -1;
    QByteArray Name_;
    QByteArray Staging_; // the hidden file's name in Folder_; empty once it has none
    int Error_ = 0;
};

} // namespace cross
