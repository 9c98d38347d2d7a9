#ifndef KESTRANE_TESTS_GAME_SUPPORT_CHECKEROUTPUT_H
#define KESTRANE_TESTS_GAME_SUPPORT_CHECKEROUTPUT_H

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "lumora/core/CMatrix4.h"
#include "lumora/scene/CCameraSceneNode.h"

//! What the run checkers print: "KEY N N …" lines, and the camera pose they name.
namespace checkeroutput
{

//! The numbers after the checker's line that starts with the key.
inline std::vector<float> numbersAfter(const std::string& out, const std::string& key)
{
	std::istringstream lines(out);
	for (std::string line; std::getline(lines, line);)
		if (line.compare(0, key.size() + 1, key + " ") == 0)
		{
			std::istringstream words(line.substr(key.size() + 1));
			std::vector<float> values;
			for (float v; words >> v;)
				values.push_back(v);
			return values;
		}
	return {};
}

//! Where the point shows in the 480 x 320 view of a camera "X Y Z TX TY TZ FOV" (degrees).
inline bool project(const std::vector<float>& camera, const std::vector<float>& point, int& x, int& y)
{
	using V = lumora::core::vector3df;
	auto* node = new lumora::scene::CCameraSceneNode(-1, V(camera[0], camera[1], camera[2]), V(camera[3], camera[4], camera[5]));
	node->setUpVector(V(0.0f, 0.0f, 1.0f));
	node->setFOV(camera[6] * 3.14159265f / 180.0f);
	node->setAspectRatio(480.0f / 320.0f);
	node->recalculateProjectionMatrix();
	node->updateAbsolutePosition(false);
	node->recalculateMatrices();
	const lumora::core::CMatrix4<float> m =
		lumora::core::CMatrix4<float>::fullProduct(node->getProjectionMatrix(), node->getViewMatrix());
	node->drop();
	const float w = m[3] * point[0] + m[7] * point[1] + m[11] * point[2] + m[15];
	if (w <= 0.0f)
		return false;
	x = 240 + static_cast<int>(std::floor(240.0f * (m[0] * point[0] + m[4] * point[1] + m[8] * point[2] + m[12]) / w + 0.5f));
	y = 160 - static_cast<int>(std::floor(160.0f * (m[1] * point[0] + m[5] * point[1] + m[9] * point[2] + m[13]) / w + 0.5f));
	return true;
}

} // namespace checkeroutput

#endif
