#ifndef VECTA_QS_FILE_H
#define VECTA_QS_FILE_H

//! A file made of callbacks over a handle, through which the player reads movies, fonts and glyph
//! files. The path constructor opens through the game's file opener; the buffered and inflating
//! views (get_buffered_file, zlib_adapter::make_inflater) are qs_files over another qs_file.
//! Every operation is safe on a file without callbacks: reads give 0 bytes.
//! A view may hold bytes ready for reading between ReadCursor and ReadLimit: read_bytes (and the
//! SWF stream, byte by byte) take those first and call the read callback only for the rest; the
//! view's callbacks account for what was taken, so positions stay exact.

#include <cstdint>

namespace vecta
{

class membuf;

class qs_file
{
public:
	typedef int (*read_func)(void* dst, int bytes, void* data);
	typedef int (*write_func)(const void* src, int bytes, void* data);
	typedef int (*seek_func)(int position, void* data);
	typedef int (*seek_to_end_func)(void* data);
	typedef int (*tell_func)(const void* data);
	typedef bool (*get_eof_func)(void* data);
	typedef int (*close_func)(void* data);
	//! The game's opener: a handle for the path, or null.
	typedef void* (*opener_func)(const char* path, const char* mode);

	//! A file over any handle; not in error.
	qs_file(void* data, read_func read, write_func write, seek_func seek, seek_to_end_func seekToEnd,
		tell_func tell, get_eof_func getEof, close_func close);
	//! Opens through the game's file opener; in error with no callbacks when it answers null.
	qs_file(const char* path, const char* mode);
	//! The opener the path constructor uses from now on (null: the engine's read file,
	//! open_flash_file_handle); its handle gets the read-file callbacks.
	static void register_opener(opener_func opener);
	static opener_func get_opener();
	//! Closes the handle when a close callback is set.
	~qs_file();

	qs_file(const qs_file&) = delete;
	qs_file& operator=(const qs_file&) = delete;

	//! Bytes read (0 without a read callback or for a count of 0 or less).
	int read_bytes(void* dst, int bytes);
	int write_bytes(const void* src, int bytes);
	int set_position(int position);
	int go_to_end();
	int get_position() const;
	//! True without callbacks.
	bool get_eof();
	//! The close callback's answer (0 without one); the file then has no callbacks.
	int close();

	//! Reads into dst's existing storage, at most maxBytes (dst's size for -1); never resizes dst.
	//! The answer carries no meaning.
	int read_fully(membuf* dst, int maxBytes = -1);

	//! Bytes the view holds ready for reading.
	int get_ready_bytes() const { return static_cast<int>(ReadLimit - ReadCursor); }
	//! For views: count bytes at data are ready from now on.
	void set_ready(const std::uint8_t* data, int count)
	{
		ReadCursor = data;
		ReadLimit = data + count;
	}

	bool get_error() const { return Error; }
	void set_error(bool error) { Error = error; }

	void* get_data() const { return Data; }

	// The callbacks, called directly by the readers.
	void* Data = nullptr;
	opener_func Opener = nullptr;
	read_func Read = nullptr;
	write_func Write = nullptr;
	seek_func Seek = nullptr;
	seek_to_end_func SeekToEnd = nullptr;
	tell_func Tell = nullptr;
	get_eof_func GetEof = nullptr;
	close_func Close = nullptr;
	bool Error = false;
	//! Ready bytes of a view (both null when it holds none).
	const std::uint8_t* ReadCursor = nullptr;
	const std::uint8_t* ReadLimit = nullptr;
};

//! A new file reading source through a 4096-byte buffer; writing is not supported. Closing it
//! frees the buffer only: the source stays open and belongs to the caller. Null source: null.
qs_file* get_buffered_file(qs_file* source);

//! A new read-only file over size bytes of memory that stays the caller's, whose positions run
//! from base to base + size (so a piece of a larger file keeps that file's positions). Seeks
//! outside that range stop at its ends. Null data or a negative size: an empty file.
qs_file* get_memory_file(const void* data, int size, int base = 0);

} // namespace vecta

#endif
