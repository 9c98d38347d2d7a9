/*
 * Reaches the scene's root through the application, its device and its scene manager, then walks
 * the node tree and writes a particle count and a box for each collada particle node. A null
 * anywhere along that chain ends the call with no rows. Nothing is kept between calls, so nodes
 * may appear and vanish from one to the next.
 */
#include "Game/Dev/ParticleTrace.h"

#include <string>

#include "Core/Application.h"
#include "Game/Dev/WorldTrace.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

namespace ParticleTrace
{
namespace
{
using lumora::collada::CParticleSystemSceneNode;

void reportNode(WorldTrace& trace, const CParticleSystemSceneNode& node)
{
	// A std::string cannot be built from a null pointer, so a node without a UID gets the bare
	// subject "ps ".
	const std::string subject = std::string("ps ") + (node.getUID() != nullptr ? node.getUID() : "");
	trace.report(subject, "count", std::to_string(node.getParticleCount()));
	const lumora::core::aabbox3d<float>& box = node.getTransformedBoundingBox();
	trace.report(subject, "box",
				 WorldTrace::coordinate(box.MinEdge.X) + " " + WorldTrace::coordinate(box.MinEdge.Y) + " " +
					 WorldTrace::coordinate(box.MinEdge.Z) + " " + WorldTrace::coordinate(box.MaxEdge.X) + " " +
					 WorldTrace::coordinate(box.MaxEdge.Y) + " " + WorldTrace::coordinate(box.MaxEdge.Z));
}

// Depth first, bounded by the tree itself: a node is never its own descendant.
void walk(WorldTrace& trace, const lumora::scene::ISceneNode* at)
{
	// The static_cast checks nothing itself, so it must stay behind this comparison of type codes.
	if (at->getType() == CParticleSystemSceneNode::TypeCode)
		reportNode(trace, *static_cast<const CParticleSystemSceneNode*>(at));
	// Particle nodes are descended into as well, so one nested under another is reported after its
	// parent.
	for (const lumora::scene::ISceneNode* child : at->getChildren())
		walk(trace, child);
}
} // namespace

void traceParticles(WorldTrace& trace)
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	// The dynamic_cast gives null for a scene manager of another class, which ends the trace just
	// as a null device does.
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	const lumora::scene::ISceneNode* root = scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
	if (root != nullptr)
		walk(trace, root);
}
} // namespace ParticleTrace
