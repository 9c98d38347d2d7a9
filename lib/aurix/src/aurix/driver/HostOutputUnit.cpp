/*
 * Runs the output unit's set-up steps over one host audio output and turns each of its pulls into
 * one render call. Steps depend on earlier ones: format and callback need the instance, opening
 * needs the callback, and starting or stopping needs an opened output.
 */
#include "aurix/driver/HostOutputUnit.h"

#include <cstring>

#include "audio/HostAudioOutput.h"
#include "lumora/os/Printer.h"

namespace aurix
{

HostOutputUnit::~HostOutputUnit()
{
	// The open output holds `this` as its callback's user pointer, so it must be closed before the
	// unit goes.
	Uninitialize();
}

double HostOutputUnit::GetCurrentSampleRate()
{
	return Output ? Output->hardwareSampleRate() : 0.0;
}

bool HostOutputUnit::CreateInstance()
{
	if (!Output)
	{
		lumora::os::Printer::log("aurix: no audio output on this host", lumora::ELL_WARNING);
		return false;
	}
	Created = true;
	return true;
}

bool HostOutputUnit::SetStreamFormat(const OutputStreamFormat& format)
{
	if (!Created || format.bitsPerChannel != 16 || format.channelsPerFrame == 0)
		return false;
	Format = format;
	return true;
}

bool HostOutputUnit::SetRenderCallback(OutputRenderCallback callback, void* context)
{
	if (!Created || !callback)
		return false;
	Callback = callback;
	Context = context;
	return true;
}

bool HostOutputUnit::Initialize()
{
	if (!Created || !Callback)
		return false;
	host::SHostAudioCallback callback;
	callback.fill = &HostOutputUnit::pull;
	callback.user = this;
	Opened = Output->open((int)Format.sampleRate, (int)Format.channelsPerFrame, callback);
	return Opened;
}

bool HostOutputUnit::Start()
{
	return Opened && Output->start();
}

bool HostOutputUnit::Stop()
{
	if (!Opened)
		return false;
	Output->stop();
	return true;
}

void HostOutputUnit::Uninitialize()
{
	if (!Opened)
		return;
	Output->close();
	Opened = false;
}

void HostOutputUnit::DisposeInstance()
{
	Uninitialize();
	Created = false;
	Callback = nullptr;
	Context = nullptr;
}

void HostOutputUnit::pull(void* self, std::int16_t* out, int frames)
{
	HostOutputUnit* unit = static_cast<HostOutputUnit*>(self);
	OutputBuffer buffer;
	buffer.data = out;
	// With the default 4 bytes per frame, a pull of 512 frames offers 2048 bytes.
	buffer.bytes = (std::uint32_t)frames * unit->Format.bytesPerFrame;
	OutputBufferList list;
	list.count = 1;
	list.buffers = &buffer;
	// Without a callback, or when it reports failure, the whole block is zeroed, so whatever the
	// buffer held is not played.
	if (!unit->Callback || unit->Callback(unit->Context, &list) != 0)
		std::memset(out, 0, buffer.bytes);
}

} // namespace aurix
