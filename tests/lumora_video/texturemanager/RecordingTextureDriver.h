#ifndef KESTRANE_TESTS_LUMORA_VIDEO_RECORDINGTEXTUREDRIVER_H
#define KESTRANE_TESTS_LUMORA_VIDEO_RECORDINGTEXTUREDRIVER_H

#include <map>
#include <string>
#include <vector>

#include "lumora_video/driver/HeadlessDevice.h"

//! A null driver whose textures behave as a real driver's do: a bind hands the data over (the
//! texture then has a driver copy until unbound), a map of a texture the driver holds gives the
//! client copy, and a texture may come out in another format than asked for or with a full-width
//! row pitch at every level. Binds and unbinds are recorded.
class RecordingTextureDriver : public ProbeDriver
{
public:
	struct SBind
	{
		std::string Texture;
		bool ReleaseClientData;
	};

	explicit RecordingTextureDriver(lumora::IDevice* device) : ProbeDriver(device) {}

	std::vector<SBind> Binds;
	std::vector<std::string> Unbinds;
	//! Formats the driver cannot take, with the one it makes instead.
	std::map<lumora::video::E_PIXEL_FORMAT, lumora::video::E_PIXEL_FORMAT> Substitutes;
	//! Every texture keeps the level-0 row pitch at its smaller levels.
	bool UniformPitch = false;

protected:
	class CRecordingTexture : public lumora::video::ITexture
	{
	public:
		CRecordingTexture(const char* name, RecordingTextureDriver* driver, const lumora::video::STextureDesc& desc)
			: ITexture(name, driver, desc), Recorder(driver)
		{
		}

	protected:
		bool bindImpl(bool releaseClientData) override
		{
			Recorder->Binds.push_back({getName().c_str(), releaseClientData});
			StateFlags |= ESF_IN_DRIVER;
			DirtyFlags &= static_cast<std::uint16_t>(~EDF_DATA);
			return true;
		}
		void unbindImpl() override
		{
			Recorder->Unbinds.push_back(getName().c_str());
			StateFlags &= static_cast<std::uint8_t>(~ESF_IN_DRIVER);
			DirtyFlags |= EDF_DATA;
		}
		//! As the GL drivers do: the client copy, made when there is none.
		void* mapImpl(std::uint8_t, lumora::video::E_TEXTURE_CUBE_MAP_FACE face, std::uint8_t level) override
		{
			if (getData() == nullptr)
				setData(new std::uint8_t[getClientDataSize()], true, (StateFlags & ESF_LEVEL0_ONLY) != 0);
			return getLevelAddress(face, level);
		}
		void unmapImpl() const override {}
		void* getMappedPtr() const override { return nullptr; }
		void generateMipmapsImpl() override {}

	private:
		RecordingTextureDriver* Recorder;
	};

	boost::intrusive_ptr<lumora::video::ITexture> createTextureImpl(const char* name,
																	const lumora::video::STextureDesc& desc) override
	{
		lumora::video::STextureDesc made = desc;
		const auto substitute = Substitutes.find(desc.Format);
		if (substitute != Substitutes.end())
			made.Format = substitute->second;
		if (UniformPitch)
			made.Layout = lumora::video::ETL_LINEAR_UNIFORM_PITCH;
		return new CRecordingTexture(name, this, made);
	}
};

#endif
