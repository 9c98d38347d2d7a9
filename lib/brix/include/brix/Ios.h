#ifndef BRIX_IOS_H
#define BRIX_IOS_H

namespace brix
{
namespace ios
{

//! Open flags of framework streams, roots and directory listings (a bit set).
enum openflag : unsigned
{
	none = 0,
	in = 0x1,          //!< read
	out = 0x2,         //!< write
	ate = 0x4,         //!< after opening, stay at the end of the file
	trunc = 0x8,       //!< empty the file (only together with write)
	create = 0x10,     //!< create the file if it does not exist
	listDirs = 0x80,   //!< directory listing: include folders
	listFiles = 0x100, //!< directory listing: include files
	listHidden = 0x200, //!< directory listing: include hidden entries

	//! Root field: 0 or rootData → data folder (rootData also tries the alternate data folders
	//! when a stream opens), rootHome, rootTemp; other values with rootBackup → the backup
	//! folder; any other value → no root.
	rootMask = 0x3C00,
	rootHome = 0x400,
	rootData = 0x800,
	rootTemp = 0xC00,
	rootBackup = 0x2000,
};

constexpr openflag operator|(openflag a, openflag b) { return openflag(unsigned(a) | unsigned(b)); }
constexpr openflag operator&(openflag a, openflag b) { return openflag(unsigned(a) & unsigned(b)); }
constexpr openflag operator~(openflag a) { return openflag(~unsigned(a)); }
inline openflag& operator|=(openflag& a, openflag b) { return a = a | b; }
inline openflag& operator&=(openflag& a, openflag b) { return a = a & b; }

//! Seek origins.
enum seek : int
{
	beg = 0,
	cur = 1,
	end = 2,
};

} // namespace ios
} // namespace brix

#endif
