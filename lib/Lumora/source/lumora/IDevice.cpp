/*
 * Holds what a device needs whatever its platform, and sets it up in two stages. The constructor
 * installs the loader hooks, managers, timer and logger; createGUIAndScene follows from the
 * derived class once its video driver exists, because the 2D driver, GUI and scene are built over
 * it. From then on run() delivers queued events and ends in the derived class's runImpl().
 * releaseOwned() takes everything down in an order set by who uses whom.
 */
#include "lumora/IDevice.h"

#include <string>

#include "lumora/CZidFactory.h"
#include "lumora/IEventReceiver.h"
#include "lumora/IOSOperator.h"
#include "lumora/ICursorControl.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CBatchMaterialSource.h"
#include "lumora/collada/CColladaBinaryFileLoader.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/DefaultEffectsReader.h"
#include "lumora/core/InitSteps.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/CLogger.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneManager.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace
{
const char* const kEngineVersion = "0.1.0.2";
} // namespace

IDevice::IDevice(const SCreationParameters& parameters)
	: UserReceiver(parameters.EventReceiver), CreationParams(parameters)
{
	init();
	// The video library reaches the collada layer only through this hook.
	video::CMaterialRendererManager::setEffectFileReader(&collada::readEffectsOfFile);
	// The same for the scene manager's load of ".bdae" files by name.
	scene::CSceneManager::setDefaultMeshLoaderMaker(&collada::CColladaBinaryFileLoader::create);
	// And for batch containers' materials.
	scene::CBatchMesh::setMaterialSourceOpener(&collada::CBatchMaterialSource::open);
	ResFileManager = new collada::CResFileManager(this);
	AnimationStreamingManager = new collada::CAnimationStreamingManager(this);
	collada::CAnimationStreamingManager::Instance = AnimationStreamingManager;
	Timer = new CTimer();
	os::Timer::initTimer();

	if (os::Printer::Logger != nullptr)
	{
		Logger = os::Printer::Logger;
		// A logger that is already installed is shared, so this device takes its own reference,
		// which releaseOwned() gives back.
		Logger->grab();
		Logger->setReceiver(UserReceiver);
	}
	os::Printer::Logger = Logger;

	os::Printer::log((std::string("Lumora Engine version ") + kEngineVersion).c_str(), ELL_INFORMATION);
}

void IDevice::releaseOwned()
{
	dropAndClear(GUIEnvironment);
	// Containers release their textures and buffers while the driver is still there.
	dropAndClear(ResFileManager);
	// Built over VideoDriver in createGUIAndScene, so it is released before it.
	dropAndClear(Driver2D);
	dropAndClear(VideoDriver);
	dropAndClear(SceneManager);
	dropAndClear(SceneEventOverride);
	dropAndClear(CursorControl);
	dropAndClear(Operator);
	dropAndClear(Timer);
	exit();
	if (Logger != nullptr)
	{
		CLogger* logger = Logger;
		Logger = nullptr;
		// The global pointer is cleared only when drop() returns true and it still names this
		// logger; otherwise other holders go on logging through it.
		if (logger->drop() && os::Printer::Logger == logger)
			os::Printer::Logger = nullptr;
	}
	EventQueue.clear();
	FileSystem.reset();
	// Last: containers and animators released above give their segments back to it.
	delete AnimationStreamingManager;
	AnimationStreamingManager = nullptr;
}

bool IDevice::run()
{
	while (!EventQueue.empty())
	{
		// Copied out first: a receiver may post further events.
		const SEvent event = EventQueue.front();
		EventQueue.pop_front();

		// The first taker ends an event's journey: user receiver, then GUI, then scene. Events
		// posted meanwhile join the queue and are handled in this same call, before runImpl().
		if (UserReceiver != nullptr && UserReceiver->onEvent(event))
			continue;
		if (GUIEnvironment != nullptr && GUIEnvironment->postEventFromUser(event))
			continue;
		// The override replaces the scene manager as the target; an event never reaches both.
		if (SceneEventOverride != nullptr)
			SceneEventOverride->postEventFromUser(event);
		else if (SceneManager != nullptr)
			SceneManager->postEventFromUser(event);
	}
	return runImpl();
}

void IDevice::setEventReceiver(IEventReceiver* receiver)
{
	// The logger and the GUI keep their own pointer to the receiver, so all three are changed
	// together.
	UserReceiver = receiver;
	if (Logger != nullptr)
		Logger->setReceiver(receiver);
	if (GUIEnvironment != nullptr)
		GUIEnvironment->setUserEventReceiver(receiver);
}

void IDevice::createGUIAndScene()
{
	if (VideoDriver != nullptr)
		Driver2D = new video::C2DDriver(VideoDriver);

	CZidFactory* factory = CZidFactory::getInstance();
	GUIEnvironment = factory->createGUIEnvironment(FileSystem.get(), VideoDriver, Operator);
	// Comes after the GUI environment because the scene manager is given that pointer.
	SceneManager = factory->createSceneManager(VideoDriver, FileSystem.get(), CursorControl, GUIEnvironment);

	if (Logger != nullptr)
		Logger->setReceiver(UserReceiver);
	if (GUIEnvironment != nullptr)
		GUIEnvironment->setUserEventReceiver(UserReceiver);
}

} // namespace lumora
