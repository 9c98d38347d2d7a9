#ifndef DATA_ASPRITE_ASPRITE_H
#define DATA_ASPRITE_ASPRITE_H

#include <cstdint>
#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"

namespace lumora
{
class IDevice;
namespace video
{
class ITexture;
}
} // namespace lumora

class ASpriteBatch;

//! A sprite sheet: a ".bsprite" file read whole and used in place (modules, frames, frame-modules,
//! animations and animation frames, each reached by an offset from its start) and its sheet image,
//! drawn in the 480 x 320 design space scaled to the render target. Every id and index is checked
//! against the tables the file holds: a table runs from its offset to the next higher table offset
//! or the end of the file. A fault is logged once per sheet and draws nothing. Main thread only.
class ASprite
{
public:
	static constexpr int kHeaderSize = 56;
	static constexpr int kModuleSize = 10;
	static constexpr int kFrameSize = 28;
	static constexpr int kFrameModuleSize = 8;
	static constexpr int kAnimationSize = 12;
	static constexpr int kAnimationFrameSize = 9;
	//! Draw flags: a record's flags byte enters them shifted left by four.
	static constexpr int kFlipX = 0x10;
	static constexpr int kFlipY = 0x20;
	//! A module of this kind is never drawn.
	static constexpr int kHiddenModuleKind = 5;
	//! The frame-module flag that makes its id a frame's.
	static constexpr int kNestedFrameFlag = 0x08;
	//! How deep frames may nest (a frame naming itself stops here).
	static constexpr int kMaxNesting = 8;
	//! How many frame-modules one paint of a frame may visit, nested ones included: frames that
	//! nest each other many times over would otherwise paint without end.
	static constexpr int kMaxFrameModuleVisits = 4096;
	//! How far right the horizontal-offset flag moves every module, in design units.
	static constexpr int kHorizontalOffset = 120;
	static constexpr int kDesignWidth = 480;
	static constexpr int kDesignHeight = 320;

	//! A frame's bounding box (all 0 for a frame the sheet does not have).
	struct SFrameRect
	{
		std::int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
	};
	//! One module record.
	struct SModule
	{
		std::uint8_t Kind = 0;
		std::int16_t X = 0, Y = 0, Width = 0, Height = 0;
	};
	//! One frame-module record.
	struct SFrameModule
	{
		std::uint16_t Id = 0;
		std::int16_t OffsetX = 0, OffsetY = 0;
		std::uint8_t Flags = 0;
	};

	//! Loads the file (or its "_hi" variant) and the sheet image; an empty sheet when neither opens.
	explicit ASprite(const char* name);
	//! Removes the sheet texture from the texture manager and frees the file image.
	virtual ~ASprite();
	//! A hook users call after construction; does nothing.
	void postLoad(int, int) {}

	const std::string& getFileName() const { return name; }
	bool hasData() const { return image != nullptr; }
	lumora::video::ITexture* getTexture() const { return texture.get(); }
	//! While set (as after construction), every module is drawn 120 units further right.
	void setHorizontalOffset(bool on) { horizontalOffset = on; }
	bool hasHorizontalOffset() const { return horizontalOffset; }

	int getModuleCount() const { return tables[ET_MODULES].Count; }
	int getFrameCount() const { return tables[ET_FRAMES].Count; }
	int getAnimationCount() const { return tables[ET_ANIMATIONS].Count; }
	//! The record, or false (logged) when the id is outside its table.
	bool getModule(int id, SModule& out) const;
	bool getFModule(int index, SFrameModule& out) const;
	//! The frame's i-th frame-module; false when the frame or i is outside its table.
	bool getFrameModuleOf(int frame, int i, SFrameModule& out) const;
	SFrameRect getFrameRect(int frame) const;
	//! How many frame-modules the frame paints; 0 for a frame outside the table or a range past the
	//! frame-module table.
	int getFrameModuleCount(int frame) const;
	//! How many animation frames the animation has; 0 when outside or past its table.
	int getAFrameCount(int animation) const;
	//! The frame id of the animation's i-th animation frame; -1 when there is none.
	int getAFrameFrame(int animation, int i) const;
	SFrameRect getAFrameRect(int animation, int i) const;
	//! The sum of the animation frames' durations in ticks; 0 for none.
	int getAnimDuration(int animation) const;
	//! The animation frame showing at t ticks: the first whose running sum passes t, the last at or
	//! past the end; -1 without frames.
	int getAFrameAt(int animation, int t) const;

	void paintModule(int id, int x, int y, int flags);
	void paintFrameModule(int frame, int i, int x, int y, int flags);
	void paintFrame(int frame, int x, int y, int flags);
	void paintAFrame(int animation, int i, int x, int y, int flags);

	//! Module-local clip in pixels that callers write before painting and restore after; -1 for
	//! right or bottom means the module's width or height.
	std::int32_t clipLeft = 0;
	std::int32_t clipTop = 0;
	std::int32_t clipRight = -1;
	std::int32_t clipBottom = -1;

	//! Makes a batch over the texture the current one; the caller owns it (null when it fails).
	static ASpriteBatch* createBatch(const boost::intrusive_ptr<lumora::video::ITexture>& sheetTexture);
	static void clearBatch();
	static void flushBatch();
	//! The device sheets load through; none: the application's.
	static void setDevice(lumora::IDevice* device);
	static lumora::IDevice* device();

	//! Four corner colours modules are drawn with, or null for opaque white.
	static const lumora::video::SColor* s_colors;
	//! Multiplied into the design-space scale of direct draws.
	static float s_scale;
	static ASpriteBatch* s_batch;

private:
	enum E_TABLE
	{
		ET_MODULES,
		ET_FRAMES,
		ET_FRAME_MODULES,
		ET_ANIMATIONS,
		ET_ANIMATION_FRAMES,
		ET_COUNT
	};
	struct STable
	{
		std::int32_t Offset = 0;
		std::int32_t Count = 0;
	};

	bool load(const char* fileName);
	void findTables();
	void findSheetImage();
	//! The record's first byte, or null (logged once) when the index is outside the table.
	const std::uint8_t* record(E_TABLE table, int index) const;
	//! The first frame-module of the frame and their count; false when the range leaves its table.
	bool frameModuleRange(int frame, int& first, int& count) const;
	//! The first animation frame and the count; false when the range leaves its table.
	bool animationRange(int animation, int& first, int& count) const;
	//! Whether painting the frame would reach a frame already on its path of nested frames, or nest
	//! deeper than 8 (logged); such a frame draws nothing. budget bounds the search.
	bool nestsBadly(int frame, int depth, int (&path)[kMaxNesting + 1], int& budget) const;
	//! The frame painted from the top, unless it nests badly.
	void paintTopFrame(int frame, int x, int y, int flags);
	//! budget counts down the frame-module visits the paint has left.
	void paintFrameAt(int frame, int x, int y, int flags, int depth, int& budget);
	void paintFrameModuleAt(int frame, int i, int x, int y, int flags, int depth, int& budget);
	void paintModuleRecord(const SModule& module, int x, int y, int flags);
	//! One log line per sheet for the first fault found.
	void fault(const char* what, int value) const;

	std::string name;
	std::uint8_t* image = nullptr;
	bool ownsImage = true;
	std::int32_t imageSize = 0;
	boost::intrusive_ptr<lumora::video::ITexture> texture;
	bool horizontalOffset = true;
	STable tables[ET_COUNT];
	mutable bool faultLogged = false;

	static lumora::IDevice* explicitDevice;
};

#endif
