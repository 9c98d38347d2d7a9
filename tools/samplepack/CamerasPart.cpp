// The placed cameras of the town's object file.
#include <string>
#include <vector>

#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/CameraObjectWriter.h"

std::vector<std::string> townCameras()
{
	namespace st = sample_town;
	namespace low = level_object_writer;
	std::vector<std::string> records;
	for (const st::SPlacedCamera& c : st::kTownCameras)
	{
		low::SHead head;
		head.Type = st::kTypeCamera;
		head.Name = c.Name;
		head.Flags = st::kFlagEnabled;
		// Listed nowhere: the scripts and the dev tools find it by name.
		head.ListKind = 2;
		head.Position[0] = static_cast<float>(c.Position.X);
		head.Position[1] = static_cast<float>(c.Position.Y);
		head.Position[2] = static_cast<float>(c.Position.Z);
		low::SCameraObject tail;
		tail.LookAt[0] = c.LookAt.X;
		tail.LookAt[1] = c.LookAt.Y;
		tail.LookAt[2] = c.LookAt.Z;
		records.push_back(low::cameraObject(head, tail));
	}
	return records;
}
