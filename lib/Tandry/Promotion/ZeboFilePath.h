#ifndef TANDRY_PROMOTION_ZEBOFILEPATH_H
#define TANDRY_PROMOTION_ZEBOFILEPATH_H

//! Bytes the caller's path buffer of GetZeboFilePath holds at least.
constexpr int kZeboPathSize = 256;

//! Writes the full path of a file into out (kZeboPathSize bytes): with inDocuments, the
//! documents folder (the framework's home + "/Documents") joined with the name; without, a
//! relative name found in the bundle (the framework's data folder), or an absolute name as it is.
//! When no path was found, or it does not fit, out keeps the plain name (cut to fit). The
//! promotion view and the start-up report share it.
void GetZeboFilePath(const char* name, bool inDocuments, char* out);

#endif
