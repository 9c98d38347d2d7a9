#ifndef VECTA_JPEG_INPUT_H
#define VECTA_JPEG_INPUT_H

//! The reader of a movie's shared JPEG tables (JPEGTables), which the JPEG bitmap tags would
//! decode with. This player decodes no JPEG data, so nothing makes one; a definition given one
//! deletes it when its tags are read.

namespace vecta
{

class jpeg_input
{
public:
	virtual ~jpeg_input() = default;
};

} // namespace vecta

#endif
