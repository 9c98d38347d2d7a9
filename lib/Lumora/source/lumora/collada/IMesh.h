#ifndef LUMORA_COLLADA_IMESH_H
#define LUMORA_COLLADA_IMESH_H

#include "lumora/collada/IObject.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/scene/IMesh.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace collada
{

//! The steps at which a mesh node asks its mesh to prepare a buffer.
enum E_PREPARE_BUFFER_STEP
{
	EPBS_REGISTRATION = 0,
	EPBS_DRAWING = 1
};

//! Answers of onPrepareBufferForRendering (the driver's process-buffer bits).
enum E_PREPARE_BUFFER_RESULT : std::uint32_t
{
	EPBR_IN_PROCESS_BUFFER = 0x4, //!< computed into a process buffer, released after the draw
	EPBR_IN_BATCH = 0x5,          //!< inside a compiled batch, which draws it
	EPBR_NO_PROCESS_BUFFER = 0x8, //!< nothing could be had: not drawn
	EPBR_READY = 0x10             //!< drawn as it is
};

//! A mesh built from a container: a scene mesh with a per-frame hook and a two-step protocol that
//! lets a deforming mesh compute vertex data just before a buffer is drawn. Counted from 0.
class IMesh : public scene::IMesh, public collada::IObject
{
public:
	IMesh(const CColladaDatabase& database, const char* id) : collada::IObject(database, id) {}

	virtual void onAnimate(std::uint32_t timeMs) {}
	//! An E_PREPARE_BUFFER_RESULT; a static mesh is always ready.
	virtual std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
													  std::uint32_t buffer)
	{
		return EPBR_READY;
	}
	virtual void releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer) {}
	virtual void init(video::IVideoDriver* driver, bool flag) {}
	//! Sets the driver's world transformation.
	virtual void setTransform(video::IVideoDriver* driver, const core::CMatrix4<float>& matrix);
	//! 0 static, 1 morphing, 2 skinned, 3 modular skinned.
	virtual std::uint32_t getType() const = 0;

	//! Bit i: buffer i lives in a process buffer the mesh refreshes at registration.
	std::uint32_t getProcessBufferMask() const { return ProcessBufferMask; }

protected:
	std::uint32_t ProcessBufferMask = 0;
};

} // namespace collada
} // namespace lumora

#endif
