#ifndef GAME_CONTROLHANDLERS_INPUTMODEMANAGER_H
#define GAME_CONTROLHANDLERS_INPUTMODEMANAGER_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class EventDispatcher;
class InputMode;
namespace brix
{
class InputManager;
}

//! The registry of the desktop keyboard layer's five input modes ("Default", "Targeting", "Bike",
//! "Driving", "Melee", indexes 0 to 4) and the current one. F2 to F5 toggle modes 1 to 4; every
//! other key goes to the current mode and then to the default mode. The vehicle controls toggle
//! "Driving" when shown and hidden, which is all that runs without a keyboard. Main thread only.
class InputModeManager
{
public:
	static constexpr int kModeCount = 5;
	static constexpr int kDefaultMode = 0;
	static constexpr int kTargetingMode = 1;
	static constexpr int kBikeMode = 2;
	static constexpr int kDrivingMode = 3;
	static constexpr int kMeleeMode = 4;

	static InputModeManager& getInstance();

	//! The current mode's drawing in the 3D and in the 2D pass (the default mode draws nothing).
	void render3D();
	void render2D();
	//! One key change (a framework virtual key code): F2-F12 on release switch modes (F6 and above
	//! name none), Tab goes to the current mode's Tab operation, any other key to the current mode
	//! when it is not the default one and then always to the default mode.
	void handleKey(int key, bool pressed);
	//! Toggles mode n (1 to 4; others ignored): an active mode is exited and the default mode
	//! becomes current, else it is entered and becomes current. The mode current before is not
	//! exited.
	void setMode(int n);
	//! Every frame: the mouse's wheel step and left press as game events, then every translated
	//! key whose state changed since the last call through `handleKey`.
	void translateDesktopInput(EventDispatcher& dispatcher, brix::InputManager& input);

	int getCurrentIndex() const { return current; }
	InputMode* getMode(int index) const;
	InputMode* getCurrentMode() const { return getMode(current); }

	//! Whether the developer's cheat, spawn and tuning keys act; the run's debug input sets it.
	void setDebugKeys(bool on) { debugKeys = on; }
	bool hasDebugKeys() const { return debugKeys; }

	//! Back to the start: every mode left and its state cleared, the default mode current, no key
	//! or mouse button remembered as held, no key log (a new run, or a test).
	void reset();

	//! The key changes `handleKey` takes, in order, are appended to the log while one is set (a
	//! test's view of what reaches the modes); null stops it.
	void setHandledKeyLog(std::vector<std::pair<int, bool>>* log) { handledKeys = log; }

private:
	InputModeManager();
	~InputModeManager();
	InputModeManager(const InputModeManager&) = delete;
	InputModeManager& operator=(const InputModeManager&) = delete;
	void createModes();

	static constexpr int kRememberedKeys = 96;
	static constexpr int kRememberedButtons = 5;

	std::unique_ptr<InputMode> modes[kModeCount];
	int current = kDefaultMode;
	bool debugKeys = false;
	std::vector<std::pair<int, bool>>* handledKeys = nullptr;
	std::uint8_t keyDown[kRememberedKeys] = {};
	std::uint8_t buttonDown[kRememberedButtons] = {};
};

#endif
