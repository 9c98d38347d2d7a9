#ifndef AURIX_DRIVER_HOSTOUTPUTUNIT_H
#define AURIX_DRIVER_HOSTOUTPUTUNIT_H

#include "aurix/driver/OutputUnit.h"

namespace host
{
class IHostAudioOutput;
}

namespace aurix
{

//! The output unit over one of the host's audio outputs (pull sink, threaded sink, SDL audio):
//! the session steps are answered from the output's hardware rate, `Initialize` opens the output
//! at the format's rate, and each pull becomes one render call with one buffer.
class HostOutputUnit : public OutputUnit
{
public:
	//! The output is not owned and must outlive the unit; null behaves as a missing component.
	explicit HostOutputUnit(host::IHostAudioOutput* output) : Output(output) {}
	~HostOutputUnit() override;

	bool SetPreferredBufferDuration(float seconds) override { return true; }
	bool SetPreferredSampleRate(double rate) override { return true; }
	double GetCurrentSampleRate() override;
	bool CreateInstance() override;
	bool EnableOutput() override { return Created; }
	bool SetStreamFormat(const OutputStreamFormat& format) override;
	bool SetRenderCallback(OutputRenderCallback callback, void* context) override;
	bool Initialize() override;
	bool Start() override;
	bool Stop() override;
	void Uninitialize() override;
	void DisposeInstance() override;

private:
	static void pull(void* self, std::int16_t* out, int frames);

	host::IHostAudioOutput* Output;
	OutputStreamFormat Format;
	OutputRenderCallback Callback = nullptr;
	void* Context = nullptr;
	bool Created = false;
	bool Opened = false;
};

} // namespace aurix

#endif
