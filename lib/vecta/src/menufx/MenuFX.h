#ifndef MENUFX_MENUFX_H
#define MENUFX_MENUFX_H

//! One Flash movie as a stack of menu screens: the game registers a State per screen, each tied
//! to a clip, then pushes, switches and pops them by name. The stack plays the clips' "show",
//! "hide", "focus_in" and "focus_out" labels, points the facade's search and hit-test root at
//! the top clip, updates the states each frame, hides clips whose hide animation ended and
//! routes input events and FSCommands to the states. It is its own event listener.

#include <cstdint>

#include "menufx/RenderFX.h"

class MenuFX : public RenderFX, public RenderFX::EventListener
{
public:
	//! The base of every menu screen; the stack calls its hooks.
	class State
	{
	public:
		enum EStatus
		{
			STATE_IDLE = 0,
			STATE_SHOWN = 1,   //!< put on top
			STATE_HIDING = 2,  //!< its "hide" started, or popped
			STATE_RESUMED = 3, //!< uncovered by a pop
			STATE_COVERED = 4, //!< covered by a push, its "focus_out" started
			STATE_STATUS_COUNT = 5
		};
		static constexpr const char* StatusNames[STATE_STATUS_COUNT] = {"STATE_IDLE", "STATE_SHOWN", "STATE_HIDING",
			"STATE_RESUMED", "STATE_COVERED"};
		static constexpr int NAME_SIZE = 64;

		//! The name is copied, cut to 63 bytes.
		explicit State(const char* name)
		{
			int i = 0;
			for (; name && name[i] && i < NAME_SIZE - 1; ++i)
				m_name[i] = name[i];
			m_name[i] = '\0';
		}
		virtual ~State() = default;
		State(const State&) = delete;
		State& operator=(const State&) = delete;

		virtual void onRegister() {}
		virtual void onPush() {}
		//! Leaving the stack (switch or pop).
		virtual void onPop() {}
		//! Became the top.
		virtual void onActivate() {}
		//! First, on the top before it is covered or removed.
		virtual void onDeactivate() {}
		virtual void onUpdate() {}
		//! Each frame while on top.
		virtual void update(int milliseconds)
		{
			(void)milliseconds;
			onUpdate();
		}
		virtual void onUpdateCovered() {}
		//! Each frame while covered with its clip visible.
		virtual void updateCovered(int milliseconds)
		{
			(void)milliseconds;
			onUpdateCovered();
		}
		virtual void OnEvent(RenderFX::Event& event) { (void)event; }
		//! The movie's FSCommands while on top.
		virtual void OnFSCommand(const char* command, const char* arguments)
		{
			(void)command;
			(void)arguments;
		}
		virtual bool CanHandleEvent(RenderFX::Event& event)
		{
			(void)event;
			return true;
		}

		const char* GetName() const { return m_name; }
		MenuFX* GetOwner() const { return m_owner; }
		//! The state's clip, or null when it has none or it has gone.
		vecta::character* GetCharacter() const { return m_character.get_ptr(); }
		vecta::character* GetSavedFocus() const { return m_savedFocus.get_ptr(); }
		int GetStatus() const { return m_status; }

	protected:
		friend class MenuFX;
		MenuFX* m_owner = nullptr;
		char m_name[NAME_SIZE];
		vecta::weak_ptr<vecta::character> m_character;
		vecta::weak_ptr<vecta::character> m_savedFocus; //!< controller 0's focus when covered or removed
		std::int32_t m_status = STATE_IDLE;
	};

	MenuFX();
	~MenuFX() override;

	//! Ties state to the clip at clip (null: the state's name) and hides the clip. A missing clip
	//! is logged and the state registered without one (its pushes show nothing).
	bool RegisterState(State* state, const char* clip);
	//! The first registered state of that name, or null.
	State* GetState(const char* name) const;
	State* GetCurrentState() const { return m_stack.empty() ? nullptr : m_stack.back(); }
	//! The states on the stack, bottom first; its size is the menu depth.
	const vecta::array<State*>& GetStack() const { return m_stack; }
	//! For each stacked state from the top, the first whose clip is ch or holds it; else the top.
	State* GetStateHandler(vecta::character* ch) const;

	void Unload() override;
	//! The movie, the top state, the visible covered ones, then hides the clips whose hide
	//! animation stopped once no click is pending.
	void Update(int milliseconds, bool catchUp) override;

	void OnEvent(RenderFX::Event& event) override;
	void OnFSCommand(const char* command, const char* arguments) override;
	bool CanHandleEvent(RenderFX::Event& event) override;

	//! Controller 0's focus to the first visible "btn" of the menu root, or none.
	virtual void SetFocusDefault();
	//! Covers the top with the state of that name (a state already on the stack goes on again).
	virtual bool PushMenu(const char* name) { return SetMenu(name, true); }
	//! Replaces the top with the state of that name.
	virtual bool SwitchMenu(const char* name) { return SetMenu(name, false); }
	//! Removes the top and uncovers the one below.
	virtual void PopMenu();

private:
	bool SetMenu(const char* name, bool push);
	//! Shows clip as the menu root (enabling it with INPUT_DISABLE_COVERED).
	void showClip(vecta::character* clip);
	void disableCovered(vecta::character* clip);

	vecta::array<State*> m_states; //!< registration order, not owned
	vecta::array<State*> m_stack;  //!< bottom first, not owned
};

#endif
