#pragma once
// DOS drives, paths and files over the host file system.
//
// A drive letter maps to a host folder (by default C: is the host root "/").
// Each drive keeps its own current directory. A DOS path ("C:\GAMES\WOLF",
// "..\SOD", "MAPHEAD.WL6") resolves one component at a time: the exact name
// if it exists, else the one entry that matches ignoring case (the first in
// sorted order if several do); a component that does not exist keeps the
// spelling given. "\" and "/" both separate components.
//
// Every operation returns a DOS error number (0 for success) instead of
// throwing; callers decide how to report it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_replacement.h"
#include "platform/dos/rename_observer.h"

namespace td {

class DosFileReader;
class DosFileWriter;

class DosDisk {
 public:
  // `drives` maps upper-case letters to host folders (without a trailing
  // slash, except "/" itself). The current drive and its current directory
  // are taken from `hostCurrentDirectory`: the drive whose folder is the
  // longest prefix of it. Other drives start at their root.
  DosDisk(std::map<char, std::string> drives, const std::string& hostCurrentDirectory);

  // C: = "/" plus the drives of a TARNDECK_DRIVES text ("D=/media/cdrom;E=/srv").
  // Malformed parts of the text are ignored.
  static std::map<char, std::string> DrivesFromSetting(const char* setting);

  bool hasDrive(char letter) const;
  char currentDrive() const { return currentDrive_; }  // upper case
  // 0, or 15 when there is no such drive (the drive stays).
  int changeDrive(char letter);

  // "\" followed by the drive's current directory in DOS spelling ("\" at
  // the root, "\home\ann\td"); nullopt when there is no such drive. A drive
  // letter of 0 means the current drive; lower case letters are accepted.
  std::optional<std::string> currentDirectoryOf(char letter) const;

  // cd: absolute or relative, with or without a drive (a drive in the path
  // changes that drive's directory, not the current drive), ".." and
  // "..\" included. 76 when the folder does not exist (nothing changes).
  int changeDirectory(const std::string& dosPath);

  // The host path a DOS path names (resolved case-insensitively); empty when
  // its drive does not exist.
  std::string toHostPath(const std::string& dosPath) const;
  // The host folder that is current on the current drive.
  std::string hostCurrentDirectory() const;
  // The DOS spelling of a host path ("/home/ann" -> "C:\home\ann"), using the
  // drive with the longest matching folder; nullopt if no drive holds it.
  std::optional<std::string> toDosPath(const std::string& hostPath) const;

  // Find-first with DOS wildcards in the last component, ordinary files only
  // (hidden, read-only and system included; no folders). A last component
  // "NUL" is the device every existing folder answers for, so "DIR\NUL" tests
  // a folder. Empty names and names over 64 characters answer false.
  bool findFirst(const std::string& dosName) const;
  // Host paths of the ordinary files that match a name with wildcards,
  // sorted by name.
  std::vector<std::string> matchFiles(const std::string& dosPattern) const;
  // True when the DOS path names an existing folder.
  bool isDirectory(const std::string& dosPath) const;

  // ren: the source may hold a path and wildcards, the target is a name
  // (a path in it is ignored) and may hold wildcards; each new name is built
  // from the target pattern. Never overwrites: a new name that exists gives
  // 58 for that file while the others are still renamed. No match gives 53.
  // Letters the target does not change keep their case (see RenamedName).
  int rename(const std::string& from, const std::string& to);
  // Shown every ren's plan before its first rename, and each rename done;
  // none by default. The observer must outlive its use here.
  void setRenameObserver(RenameObserver* observer) { renameObserver_ = observer; }

  // del: removes the ordinary files that match (wildcards allowed); 53 when
  // none does.
  int remove(const std::string& dosPattern);

  // Reads a whole file. 53 when it does not exist, 76 when its folder does
  // not, 70 when it cannot be read, ...
  int readFile(const std::string& dosName, std::string& contents) const;
  // Opens a file to be read a piece at a time, so that a reader which keeps
  // only part of it holds no more than that whatever the file's size. The
  // errors of the open are those of readFile.
  int openForReading(const std::string& dosName, DosFileReader& reader) const;
  // Creates or empties a file for writing, in place (">" redirection).
  int openForWriting(const std::string& dosName, DosFileWriter& writer) const;
  // Opens a replacement of a file: what is written goes to a new file that
  // takes the old one's place, name as spelt on disk and permission bits,
  // only when the writer is closed without a failure; until then, and after
  // any failure, the old file stays whole. Devices such as NUL are written
  // in place. 70 for a read-only file, as openForWriting gives.
  int openReplacement(const std::string& dosName, DosFileWriter& writer) const;
  // Opens a file for appending (creating it if needed), for ">>" redirection.
  int openForAppending(const std::string& dosName, DosFileWriter& writer) const;

 private:
  std::map<char, std::string> drives_;
  std::map<char, std::string> currentDirectories_;  // DOS spelling without the drive: "\", "\GAMES"
  char currentDrive_ = 'C';
  RenameObserver* renameObserver_ = nullptr;
};

// A host file open for reading, a piece at a time. Closed on destruction.
class DosFileReader {
 public:
  // The most bytes one piece holds.
  static constexpr std::size_t kPieceSize = 65536;

  DosFileReader() = default;
  ~DosFileReader() { close(); }
  DosFileReader(const DosFileReader&) = delete;
  DosFileReader& operator=(const DosFileReader&) = delete;

  // Opens a host file: an ordinary file, or /dev/null (a folder or another
  // device has no end and gives 70). 0 or a DOS error number.
  int open(const std::string& hostPath);
  bool isOpen() const { return fd_ >= 0; }
  // The next piece of the file, valid until the next call; empty at the
  // end. 0 or a DOS error number; a reader that failed is closed.
  int read(std::string_view& piece);
  void close();

 private:
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
};

// Reads what an open reader has left, handing `take` one piece at a time;
// 0 at the end of the file, else the DOS error of the read that failed.
int ReadToEnd(DosFileReader& reader, const std::function<void(std::string_view)>& take);

// A host file open for writing, in place or as a replacement. A file written
// in place is closed on destruction too; a replacement destroyed before it
// was closed is dropped, leaving the old file.
class DosFileWriter {
 public:
  DosFileWriter() = default;
  ~DosFileWriter();
  DosFileWriter(const DosFileWriter&) = delete;
  DosFileWriter& operator=(const DosFileWriter&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // 0, 61 when the disk is full, 70 ...; 52 when not open. A replacement
  // that failed once writes nothing more and answers its first error again.
  int write(const std::string& bytes);
  // 0, or the error of flushing the file to disk. A replacement takes the
  // old file's place here; after a failure of any write, or of this step,
  // it is dropped and the first error is answered.
  int close();

 private:
  friend class DosDisk;
  int fd_ = -1;
  std::optional<file_replacement::Pending> replacement_;
  int firstError_ = 0;
};

// DOS wildcard rules, shared by find-first, ren and del. Name and extension
// are matched separately: "*" matches the rest of its field, "?" one
// character or the end of the field; letters match ignoring case. A pattern
// without a dot matches names without an extension, except "*" alone, which
// matches every name.
bool WildcardMatch(const std::string& pattern, const std::string& name);
// The new name of `source` under a rename target pattern: "?" copies the
// source character at that place, "*" the rest of the source field, other
// characters are literal. A literal equal to the source character ignoring
// case keeps the source's letter; a letter that really changes takes the
// case of the field it replaces when that is all lower or all upper case.
std::string RenamedName(const std::string& source, const std::string& targetPattern);

}  // namespace td
