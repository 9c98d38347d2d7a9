#ifndef TANDRY_PROMOTION_PROMOTIONFILES_H
#define TANDRY_PROMOTION_PROMOTIONFILES_H

#include <cstddef>
#include <string>

//! The promotion's file operations on POSIX folders: whole-file reads with a size cap, writes that
//! replace a file only once the new content is complete, folders, and the first copy of the
//! bundle's page files.
namespace tandry::promotion
{

bool fileExists(const std::string& path);
//! The file's bytes into out; false when it cannot be read or holds more than cap bytes.
bool readWholeFile(const std::string& path, std::string& out, std::size_t cap);
//! Writes bytes to path + ".part" and renames it over path, so path holds either its old content
//! or all of the new.
bool writeFileAtomic(const std::string& path, const std::string& bytes);
//! Creates the folder (an existing one is fine); logs a failure.
bool makeDir(const std::string& path);
//! Copies the file from to a temporary name beside to and renames it over to.
bool copyFileAtomic(const std::string& from, const std::string& to);
//! Copies every file below from (folders made as needed) to the same relative path below to,
//! except those whose full source path holds "/RES/"; an existing target is left as it is, links
//! are not followed. Answers the files copied.
int copyPageFiles(const std::string& from, const std::string& to);

} // namespace tandry::promotion

#endif
