/*
 * Writes a list of entries to a .zip through libarchive, one header and its data at a time, in the
 * order given. Any step that fails goes through one lambda that frees the writer and throws.
 */
#include "support/zip_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace td::test {

void WriteZip(const std::string& hostPath, const std::vector<ZipEntry>& entries) {
  archive* zip = archive_write_new();
  // The message is copied before the free, because libarchive's error string belongs to the
  // writer.
  auto fail = [zip](const std::string& what) {
    const std::string message = what + ": " + (archive_error_string(zip) ? archive_error_string(zip) : "?");
    archive_write_free(zip);
    throw std::runtime_error(message);
  };
  if (archive_write_set_format_zip(zip) != ARCHIVE_OK ||
      archive_write_open_filename(zip, hostPath.c_str()) != ARCHIVE_OK)
    fail("cannot start " + hostPath);
  for (const ZipEntry& file : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, file.path.c_str());
    archive_entry_set_perm(entry, file.link ? 0777 : 0644);
    archive_entry_set_mtime(entry, 820454400, 0);
    if (file.link) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, file.bytes.c_str());
      // A link's target travels in the header, so its size is 0 and no data is written for it
      // below.
      archive_entry_set_size(entry, 0);
    } else {
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_size(entry, static_cast<la_int64_t>(file.bytes.size()));
    }
    const bool written = archive_write_header(zip, entry) == ARCHIVE_OK &&
                         (file.link || archive_write_data(zip, file.bytes.data(), file.bytes.size()) ==
                                           static_cast<la_ssize_t>(file.bytes.size()));
    // Freed before the result is tested, since fail() throws and would skip it.
    archive_entry_free(entry);
    if (!written) fail("cannot add " + file.path);
  }
  if (archive_write_close(zip) != ARCHIVE_OK) fail("cannot finish " + hostPath);
  archive_write_free(zip);
}

}  // namespace td::test
