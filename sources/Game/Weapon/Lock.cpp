/*
 * Keeps one marker model attached to the current target and recolours it as time and health
 * change. Construction loads or takes over a node, and adopt() gives its mesh a private material
 * so that tint and blend changes stay with the marker. setTarget() moves the node between parents,
 * then update() runs the blink, drops dead targets and sets visibility, with setColor() writing
 * the tint. The marker also works without a node or material: it then just tracks target, time and
 * colour.
 */
#include "Game/Weapon/Lock.h"

#include <cstring>
#include <vector>

#include "Core/Application.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/LevelObject.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/RenderStateEnums.h"

namespace
{
Lock* gLockMarker = nullptr;

constexpr float kVehicleScale = 2.0f;
constexpr float kVehicleHeight = 100.0f;
constexpr std::int32_t kMarkerLayer = -2;

// Depth-first search below the node; the node's own name is not tested. Any name containing "mesh"
// matches, and a child is tested before its descendants.
lumora::scene::ISceneNode* childNamedMesh(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return nullptr;
	for (lumora::scene::ISceneNode* child : node->getChildren())
	{
		const char* name = child->getName();
		if (name != nullptr && std::strstr(name, "mesh") != nullptr)
			return child;
		if (lumora::scene::ISceneNode* found = childNamedMesh(child))
			return found;
	}
	return nullptr;
}

//! The mesh node itself or the first one below it (a collada node holds its geometry as a child).
lumora::scene::IMeshSceneNode* meshNodeIn(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return nullptr;
	if (auto* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(node))
		return mesh;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::IMeshSceneNode* found = meshNodeIn(child))
			return found;
	return nullptr;
}

//! A copy of the material over a copy of its renderer, so the marker's additive, depth-ignoring
//! pass leaves every other material of that renderer as it was. Null when a block is refused.
boost::intrusive_ptr<lumora::video::CMaterial> withOwnPass(const lumora::video::CMaterial& shared)
{
	namespace mrm = lumora::video::detail::material_renderer_manager;
	const lumora::video::CMaterialRenderer& renderer = *shared.getMaterialRenderer();
	mrm::STechniqueList techniques;
	std::vector<std::uint16_t> bindingIds;
	for (std::uint8_t t = 0; t < renderer.getTechniqueCount(); ++t)
	{
		const lumora::video::STechnique& technique = renderer.getTechnique(t);
		mrm::STechniqueDescription description;
		description.name = technique.name;
		for (std::uint8_t p = 0; p < technique.passCount; ++p)
		{
			const lumora::video::SRenderPass& pass = technique.passes[p];
			description.passes.push_back({pass.renderState, pass.shader});
			// Ids of all passes go into one flat list, in technique and then pass order: passes
			// with 3 and 2 parameters give 5 ids.
			if (pass.parameterIds != nullptr)
				bindingIds.insert(bindingIds.end(), pass.parameterIds, pass.parameterIds + pass.parameterCount);
		}
		techniques.push_back(description);
	}
	std::vector<const lumora::video::SShaderParameterDef*> definitions;
	for (std::uint16_t p = 0; p < renderer.getParameterCount(); ++p)
		definitions.push_back(&renderer.getParameterDef(p));
	const boost::intrusive_ptr<lumora::video::CMaterialRenderer> own = lumora::video::CMaterialRenderer::allocate(
		renderer.getDriver(), renderer.getId(), renderer.getName(), techniques, renderer.getParameterCount(),
		definitions.data(), renderer.getValueSize(), static_cast<std::uint16_t>(bindingIds.size()), bindingIds.data());
	if (!own)
		return nullptr;
	if (renderer.getValueSize() != 0)
	{
		// memcpy moves raw bytes and touches no reference counts, so the grab has to follow it.
		std::memcpy(own->getParameterValues(), renderer.getDefaultValues(), renderer.getValueSize());
		own->grabParameters();
	}
	const boost::intrusive_ptr<lumora::video::CMaterial> copy = lumora::video::CMaterial::allocate(own);
	if (!copy)
		return nullptr;
	if (renderer.getValueSize() != 0)
	{
		// The new material already holds parameter values. They are dropped before the copy
		// overwrites them and the copied ones are grabbed after it; another order would unbalance
		// the references.
		for (std::uint16_t p = 0; p < renderer.getParameterCount(); ++p)
			copy->dropParameter(p);
		std::memcpy(copy->getParameterValues(), shared.getParameterValues(), renderer.getValueSize());
		copy->grabParameters();
	}
	// The chosen technique is not part of the value block, so it is carried over separately.
	copy->setTechnique(shared.getState().technique);
	return copy;
}

//! Additive, every channel written, no depth test: the marker shows through walls.
void makeOverlayPass(lumora::video::CMaterialRenderer& renderer)
{
	for (std::uint8_t t = 0; t < renderer.getTechniqueCount(); ++t)
		for (std::uint8_t p = 0; p < renderer.getTechnique(t).passCount; ++p)
		{
			// A local copy: nothing changes until setRenderState() writes it back, and fields not
			// set here keep their values.
			lumora::video::detail::renderpass::SRenderState state = renderer.getTechnique(t).passes[p].renderState;
			state.BlendEnable = 1;
			// One plus one adds the marker to what is on screen: 0.3 over 0.5 gives 0.8.
			state.BlendSrcFactor = lumora::video::EBF_ONE;
			state.BlendDstFactor = lumora::video::EBF_ONE;
			state.ColorMaskRed = 1;
			state.ColorMaskGreen = 1;
			state.ColorMaskBlue = 1;
			state.ColorMaskAlpha = 1;
			state.DepthTestEnable = 0;
			renderer.setRenderState(t, p, state);
		}
}

int healthOf(LevelObject* object) { return object->getHealth(); }
} // namespace

Lock::Lock(const char* fileName)
{
	lumora::scene::ISceneNode* scene = nullptr;
	const Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (driver == nullptr)
		lumora::os::Printer::log("Lock", "no video driver: the lock marker has no model", lumora::ELL_WARNING);
	else
	{
		scene = lumora::collada::CColladaDatabase::constructScene(driver, fileName, nullptr);
		// report() is asked first; the error is logged only when it returns false.
		if (scene == nullptr && !lumora::io::CMissingDataFile::report(fileName, "lock marker", "no marker is drawn"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "Lock: %s could not be loaded: no marker is drawn", fileName);
	}
	// Runs with a null scene too, so the blink clock is set either way.
	adopt(scene);
}

Lock::Lock(lumora::scene::ISceneNode* marker) { adopt(marker); }

Lock::~Lock()
{
	material = nullptr;
	if (markerNode != nullptr)
	{
		// remove() gives up the parent's hold on the node, drop() the marker's own. A node that
		// was never attached needs only the second.
		if (markerNode->getParent() != nullptr)
			markerNode->remove();
		markerNode->drop();
		markerNode = nullptr;
	}
}

void Lock::adopt(lumora::scene::ISceneNode* marker)
{
	markerNode = marker;
	blinkStart = now();
	if (markerNode == nullptr)
		return;
	// The list is checked for emptiness before front() is used; with looping off the model's
	// timeline does not repeat.
	if (!markerNode->getAnimators().empty())
		if (lumora::scene::ITimelineController* timeline = markerNode->getAnimators().front()->getTimelineCtrl())
			timeline->setLoop(false);
	lumora::scene::ISceneNode* meshChild = childNamedMesh(markerNode);
	if (meshChild == nullptr)
	{
		lumora::os::Printer::log("Lock", "the marker has no \"mesh\" child: it is drawn untinted", lumora::ELL_WARNING);
		// From here on a return leaves material null, and setColor() then only records the colour.
		return;
	}
	meshChild->setRenderingLayer(kMarkerLayer);
	lumora::scene::IMeshSceneNode* meshNode = meshNodeIn(meshChild);
	const boost::intrusive_ptr<lumora::scene::IMesh> mesh = meshNode != nullptr ? meshNode->getMesh() : nullptr;
	const boost::intrusive_ptr<lumora::video::CMaterial> shared = mesh ? mesh->getMaterial(0) : nullptr;
	if (!shared || !shared->getMaterialRenderer())
	{
		lumora::os::Printer::log("Lock", "the marker's mesh has no material: it is drawn untinted", lumora::ELL_WARNING);
		return;
	}
	// The copy must exist before makeOverlayPass() runs, because that call edits the renderer
	// itself and would otherwise change everything drawn with the shared one.
	material = withOwnPass(*shared);
	if (!material)
	{
		lumora::os::Printer::log("Lock", "no memory for the marker's own pass: it is drawn untinted", lumora::ELL_ERROR);
		return;
	}
	// Slot 0 keeps its vertex attribute map; only the material is exchanged, and the node is told
	// afterwards.
	mesh->setMaterial(0, material, mesh->getMaterialVertexAttributeMap(0));
	meshNode->notifyMaterialChanged();
	makeOverlayPass(*material->getMaterialRenderer());
}

std::uint32_t Lock::now() { return static_cast<std::uint32_t>(lumora::os::Timer::getTime()); }

Lock* Lock::getInstance()
{
	// Built on the first call, even when the model cannot be loaded, so a failed load is not
	// retried until destroyInstance().
	if (gLockMarker == nullptr)
		gLockMarker = new Lock(kModelFile);
	return gLockMarker;
}

Lock* Lock::peekInstance()
{
	return gLockMarker;
}

void Lock::destroyInstance()
{
	delete gLockMarker;
	// Cleared so that peekInstance() returns null and the next getInstance() builds a new marker.
	gLockMarker = nullptr;
}

void Lock::setTarget(LevelObject* object)
{
	// Only the pointer is kept, so the target must be cleared before its object is deleted:
	// update() reads health through it.
	target = object;
	if (object == nullptr)
	{
		if (markerNode != nullptr && markerNode->getParent() != nullptr)
		{
			markerNode->setVisible(false);
			// The extra reference keeps the node alive while its parent lets go of it.
			markerNode->grab();
			markerNode->remove();
			markerNode->drop();
		}
		return;
	}
	if (markerNode != nullptr)
	{
		lumora::scene::ISceneNode* parent = nullptr;
		float scale = 1.0f;
		lumora::core::vector3df position(0, 0, 0);
		if (object->isVehicle())
		{
			// A vehicle carries the marker on its scene node, at double size and 100 units up; a
			// character carries it at the root bone's origin in normal size.
			parent = object->getSceneNode();
			scale = kVehicleScale;
			position.Z = kVehicleHeight;
		}
		else if (LevelObject::isCharacterCategory(object->getCategory()))
			parent = static_cast<Character*>(object)->animation.rootBone;
		if (parent == nullptr)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Lock: %s has no node to carry the marker",
									  object->getName() != nullptr ? object->getName() : "object");
		else if (markerNode->getParent() != parent)
		{
			markerNode->grab();
			if (markerNode->getParent() != nullptr)
				markerNode->remove();
			parent->addChild(markerNode);
			markerNode->drop();
		}
		markerNode->setScale(lumora::core::vector3df(scale, scale, scale));
		markerNode->setPosition(position);
	}
	// The blink restarts with the target, so a new one shows its health tint for the first 750 ms.
	// Visibility is left to update().
	blinkStart = now();
	setColor(false);
}

void Lock::update()
{
	const ScriptManager* scripts = ScriptManager::getInstance();
	// Clearing the target here makes the next test end the frame's work.
	if (scripts != nullptr && scripts->isInCinematic())
		setTarget(nullptr);
	if (target == nullptr)
		return;
	if (healthOf(target) < 1)
	{
		setTarget(nullptr);
		// setTarget(nullptr) hides only a node that has a parent; this also covers one that has
		// none.
		if (markerNode != nullptr)
			markerNode->setVisible(false);
		return;
	}
	const std::uint32_t time = now();
	// Elapsed 0 to 749 shows the health tint and 750 to 999 white. At 1010 the period restarts
	// from the current time and the colour stays as it was until the next update. The unsigned
	// difference also holds across a clock wrap.
	const std::uint32_t elapsed = time - blinkStart;
	if (elapsed >= kBlinkPeriod)
		blinkStart = time;
	else
		setColor(elapsed >= kWhiteFrom);
	// Shown by default, so a missing HUD does not hide it; the two targeting layouts do.
	bool visible = true;
	if (const CHudManager* hud = CHudManager::getInstance())
	{
		const int layout = hud->getCurrentLayoutIndex();
		visible = layout != EHL_TARGETING && layout != EHL_CAMERA_TARGETING;
	}
	if (markerNode != nullptr)
		markerNode->setVisible(visible);
}

lumora::video::SColor Lock::healthColor(int health, int maxHealth, std::uint8_t alpha)
{
	if (maxHealth <= 0)
		return lumora::video::SColor(0, 255, 0, alpha);
	// With 75 of 100 health, lost is 0.25, scaled 63.75 and f 63, giving red 63 and green 192. The
	// two always add up to 255.
	const float lost = 1.0f - static_cast<float>(health) / static_cast<float>(maxHealth);
	// Clamped so overheal or a negative health never wraps the byte.
	const float scaled = lost * 255.0f;
	const int f = scaled <= 0.0f ? 0 : (scaled >= 255.0f ? 255 : static_cast<int>(scaled));
	return lumora::video::SColor(static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(255 - f), 0, alpha);
}

void Lock::setColor(bool white)
{
	const Player* player = Player::currentPlayer;
	// Opaque only when the player's target is this same object and the lock flag is set; otherwise
	// alpha is 80.
	const bool confirmed = player != nullptr && target != nullptr && player->getTarget() == target &&
						   player->targetLocked != 0;
	const std::uint8_t alpha = confirmed ? kConfirmedAlpha : kUnconfirmedAlpha;
	if (white)
		color = lumora::video::SColor(255, 255, 255, alpha);
	else if (target != nullptr)
		color = healthColor(healthOf(target), target->getMaxHealth(), alpha);
	else
		color = healthColor(1, 1, alpha);
	if (!material)
		return;
	const std::uint16_t id = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_DIFFUSE_COLOR, 0);
	// A material without a diffuse colour parameter is left alone; color still holds the tint for
	// getColor().
	if (id != lumora::video::INVALID_ID)
		material->setParameter(id, 0, color);
}
