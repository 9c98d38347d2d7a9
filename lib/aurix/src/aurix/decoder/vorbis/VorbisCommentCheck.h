#ifndef AURIX_DECODER_VORBIS_VORBISCOMMENTCHECK_H
#define AURIX_DECODER_VORBIS_VORBISCOMMENTCHECK_H

#include <cstdio>

namespace aurix
{

//! Whether the comment header of the Ogg Vorbis data from the file's start (the packet that begins
//! on the second page) holds every length it names: the vendor text, the comment count and each
//! comment. The library allocates and writes through those lengths as read, so a damaged one must
//! not reach it. Reads from the current position; false for Ogg data that ends inside the comment
//! header, true for data that does not start as Ogg (the library refuses that itself).
bool vorbisCommentsFit(std::FILE* file);

} // namespace aurix

#endif
