#ifndef LUMORA_IO_CVIDEODRIVERREFERENCE_H
#define LUMORA_IO_CVIDEODRIVERREFERENCE_H

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace io
{

//! One counted reference to a video driver, as the attribute bag and its texture and light
//! attributes hold it. The engine core cannot see the driver class, so the count goes through the
//! attribute hooks the video library installs with its first driver. The release is the one in
//! place when the reference was taken, so hooks changed in between cannot unbalance the count.
class CVideoDriverReference
{
public:
	explicit CVideoDriverReference(video::IVideoDriver* driver);
	~CVideoDriverReference() { reset(); }

	CVideoDriverReference(const CVideoDriverReference&) = delete;
	CVideoDriverReference& operator=(const CVideoDriverReference&) = delete;

	video::IVideoDriver* get() const { return Driver; }
	//! Gives the reference back; the holder then holds no driver.
	void reset();

private:
	video::IVideoDriver* Driver;
	void (*Release)(video::IVideoDriver* driver) = nullptr;
};

} // namespace io
} // namespace lumora

#endif
