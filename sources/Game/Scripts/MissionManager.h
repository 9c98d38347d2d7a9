#ifndef GAME_SCRIPTS_MISSIONMANAGER_H
#define GAME_SCRIPTS_MISSIONMANAGER_H

#include <cstdint>

struct MissionRecord;
class LevelObject;
class MissionObjective;

//! States of the one mission that runs at a time.
enum E_MISSION_STATE
{
	EMS_IDLE = 0,
	EMS_FADE_OUT = 1,
	EMS_TITLE = 2,
	EMS_FADE_IN = 3,
	EMS_RUNNING = 4,
	EMS_COMPLETED = 5,
	EMS_FAILED = 6,
	EMS_COUNT
};
extern const char* const MissionStateNames[EMS_COUNT];

//! The story's mission list and the one mission that runs: its start (save, fade to black, title
//! until a tap, fade in), its objectives and their failure, and its completion (reward, completion
//! bit, jingle). The story manager owns the only instance; the script manager updates and draws it.
class MissionManager
{
public:
	static constexpr int kMaxObjectives = 8;
	static constexpr int kChapterCount = 8;
	static constexpr int kStartJingle = 17;
	static constexpr int kCompleteJingle = 15;
	static constexpr int kMessageSound = 101;
	static constexpr int kCompletedText = 12371;
	static constexpr int kFadeOutMs = 500;
	static constexpr int kTitleMs = 3000;
	static constexpr int kFadeInMs = 1000;
	static constexpr int kMessageMs = 3000;

	MissionManager() = default;
	//! Destroys the objectives and frees the list (its blocks inside the loading arena stay).
	virtual ~MissionManager();
	MissionManager(const MissionManager&) = delete;
	MissionManager& operator=(const MissionManager&) = delete;

	//! Reads the mission list (once per process; a second read replaces the first). A missing file leaves it empty; a count the bytes
	//! cannot hold keeps the records read whole.
	void load(const char* path);

	// ---- queries ----
	//! Null outside the list.
	const MissionRecord* getMission(int index) const;
	int getMissionCount() const { return m_missionCount; }
	E_MISSION_STATE getState() const { return static_cast<E_MISSION_STATE>(m_state); }
	//! Puts the manager in a state without its phase's effects (tests of the commands that wait on it).
	void setState(E_MISSION_STATE state) { m_state = state; }
	//! The current objective's text while the mission runs, else -1.
	int getObjectiveText() const { return m_state == EMS_RUNNING ? m_objectiveText : -1; }
	int getFailMessageId() const { return m_failText; }
	int getFailCount() const { return m_failCount; }
	//! The current mission while one runs (state other than idle), else -1.
	int getRunningMissionId() const { return m_state != EMS_IDLE ? m_currentMission : -1; }
	int getCurrentMission() const { return m_currentMission; }
	int getMessageText() const { return m_messageText; }
	int getTimer() const { return m_timer; }
	int getPhaseDuration() const { return m_phaseDuration; }
	int getObjectiveCount() const { return m_objectiveCount; }
	MissionObjective* getObjective(int index) const;
	float getSavedSfxVolume() const { return m_savedSfxVolume; }
	//! The completion masks, one per chapter (chapter 1 first); the save reads and writes them.
	std::uint32_t* getMissionMasks() { return m_missionMask; }
	//! The black screen alpha the draw fills with in the fade states; -1 in the others.
	int getFadeAlpha() const;
	//! Set while a chapter starts up; the fee timers wait for it.
	bool isChapterStartingUp() const { return m_isChapterStartup != 0; }
	//! The next mission start gets the long intro while set.
	bool hasLongIntro() const { return longIntro; }
	void clearLongIntro() { longIntro = false; }
	// ---- commands ----
	//! Starts mission `index`: a save, then (unless quiet) the fade, the title and the fade-in.
	//! Duration -1 is the default 500 ms fade. False for an index outside the list.
	bool start(int index, int duration, bool quiet);
	//! Puts mission `index` straight into the running state: no save, no intro.
	bool resumeMission(int index);
	//! Ends the current mission as won; false when none is current.
	bool complete();
	//! Fails the running mission; nothing outside state 4.
	void fail();
	//! Back to idle without a result; the fail count, fail text, masks and objective text stay.
	void clear();
	void update(int elapsedMs);
	//! The mission layer: the fades, the completion text, the objectives' own drawing.
	void draw();
	//! The objective message for 3000 ms (sound 101 for a new text); a fade, the title or the completion keeps its own timer.
	void showMessage(int textId);
	bool setObjectiveText(int textId, bool quiet);
	//! Takes ownership; a ninth objective is destroyed at once (with its highlight and blip).
	void addObjective(MissionObjective* objective);
	//! Destroys the objective when it is in the list; anything else leaves the list as it is.
	void removeObjective(MissionObjective* objective);
	void clearObjectives();
	//! Every objective lets go of an object that leaves the game.
	void forgetObject(const LevelObject* object);
	void setFailCount(int n) { m_failCount = n; }
	void setFailText(int textId) { m_failText = textId; }
	void setFadedOut() { m_fadedOut = 1; }
	void clearFadedOut() { m_fadedOut = 0; }
	bool isFadedOut() const { return m_fadedOut != 0; }

	//! What the chapter start-up would set; tests set it directly.
	bool longIntro = false;

private:
	//! The mask of the record's chapter, or null (reported once per site) outside 1..8.
	std::uint32_t* chapterMask(const MissionRecord& mission, bool& reported);
	void enterRunning();
	//! States 1, 2, 3 and 5 run on the phase timer.
	bool hasTimedPhase() const
	{
		return m_state == EMS_FADE_OUT || m_state == EMS_TITLE || m_state == EMS_FADE_IN || m_state == EMS_COMPLETED;
	}
	void freeList();
	void restoreEffectsVolume();

	std::int32_t m_currentMission = -1;
	std::int32_t m_timer = -1;
	std::int32_t m_phaseDuration = 0;
	std::int32_t m_fadeOut = 1;
	std::int32_t m_messageText = -1;
	std::int32_t m_objectiveText = -1;
	std::int32_t m_state = EMS_IDLE;
	std::uint8_t m_isChapterStartup = 0;
	MissionRecord** m_missions = nullptr;
	std::int32_t m_missionCount = 0;
	MissionObjective* m_objectives[kMaxObjectives] = {};
	std::int32_t m_objectiveCount = 0;
	std::int32_t m_failText = -1;
	std::int32_t m_failCount = 0;
	std::uint8_t m_hudWasShown = 0;
	std::uint8_t m_fadedOut = 0;
	float m_savedSfxVolume = 0.0f;
	std::uint32_t m_missionMask[kChapterCount] = {};
	bool m_startReported = false;
	bool m_completeReported = false;
};

#endif
