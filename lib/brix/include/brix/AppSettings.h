#ifndef BRIX_APPSETTINGS_H
#define BRIX_APPSETTINGS_H

namespace brix
{

//! Screen metrics of the running application, filled by App::Init.
struct AppSettings
{
	int region = 0;
	float aspect = 0.0f;
	bool isProgressive = false;
	bool isMultitaskSupported = false;
	float screenScale = 0.0f;
	unsigned screenWidth = 0;  // pixels
	unsigned screenHeight = 0; // pixels
};

//! Native handles for the engine device; this platform leaves them zero.
struct PlatformInfo
{
	void* hWindow = nullptr;
	union
	{
		void* handles[4];
		unsigned long words[4];
	} other = {};
};

} // namespace brix

#endif
