#ifndef GENERATED_SCRIPTCOMMANDRECORDLIST_H
#define GENERATED_SCRIPTCOMMANDRECORDLIST_H

//! The record layout of every script command, declared once: X(opcode, Name, fields) per opcode that
//! has a command, with the fields after the opcode in file order as I(n) int32, F(n) float, B(n)
//! uint8 and S(n) string, n counted from 1. Name gives the record class SNameRecord and the command
//! class NameCommand. Opcodes 14, 114, 132 and 133 have no entry.
#define KESTRANE_SCRIPT_COMMAND_RECORDS(X, I, F, B, S) \
	X(0, SetAttackTarget, I(1) S(2) S(3)) \
	X(1, EnableCatchUp, S(1)) \
	X(2, SelectSubject, B(1) B(2) S(3)) \
	X(3, VehicleConditionGauge, ) \
	X(4, SetDestinationMode3, S(1) S(2)) \
	X(5, SetVehicleLockedForExit, B(1) S(2)) \
	X(6, AddVehicleConditionObjective, ) \
	X(7, BrakeNearDestination, S(1)) \
	X(8, SteerVehicleToDestination, S(1)) \
	X(9, SetSpeedFactorOne, S(1)) \
	X(10, DriveBesideTargetVehicle, S(1)) \
	X(11, DriveAheadOfTarget, S(1)) \
	X(12, MoveToTarget, S(1)) \
	X(13, BrakeTowardsTarget, S(1)) \
	X(15, AssignFollowTarget, S(1) S(2)) \
	X(16, FollowPath, S(1)) \
	X(17, GoToFollowTarget, S(1)) \
	X(18, ScriptedMove, S(1)) \
	X(19, PlayAnimation82, S(1)) \
	X(20, PlayAnimation83, S(1)) \
	X(21, PlayAnimation34to36, S(1)) \
	X(22, RestoreCollisionAndPose, S(1)) \
	X(23, SteerToStoredPoint, S(1)) \
	X(24, GoToVehicle, B(1) B(2) S(3) S(4)) \
	X(25, LeaveVehicle, B(1) S(2)) \
	X(26, SetDestinationMode2, S(1) S(2)) \
	X(27, SteerAlongStoredPoint, S(1)) \
	X(28, PlayCinematicAnimation, I(1) I(2) F(3) S(4)) \
	X(29, PlayAnimationPair, I(1) I(2) S(3)) \
	X(30, LoadAnimationSet, I(1) S(2)) \
	X(31, GiveWeapon, I(1) S(2) I(3)) \
	X(32, SetVehicleDriveValue, S(1)) \
	X(33, AddReachObjective, I(1) I(2) S(3)) \
	X(34, AddObjectObjective, I(1) I(2) S(3)) \
	X(35, DriveToward, S(1)) \
	X(36, EnterVehicle, I(1) S(2) S(3)) \
	X(37, CountdownEvent, I(1) S(2) I(3) I(4)) \
	X(38, SendEventIfIdle, I(1) B(2) S(3) I(4)) \
	X(39, SetDestinationMode1, S(1) S(2)) \
	X(40, ScriptedDeath, S(1)) \
	X(41, ArrestPlayer, S(1)) \
	X(42, PlayScriptedAnimation75, S(1)) \
	X(43, ClearActionAfterDelay, S(1)) \
	X(44, SetDestinationToAttackTarget, S(1)) \
	X(45, ReloadOrHolster, S(1)) \
	X(46, StopWeaponAction, S(1)) \
	X(47, Attack, S(1)) \
	X(48, ReleaseTrigger, S(1)) \
	X(49, StampBurstTime, S(1)) \
	X(50, RefreshAnimationState, S(1)) \
	X(51, ReloadWeapon, S(1)) \
	X(52, EquipBestWeapon, S(1)) \
	X(53, EquipMeleeWeapon, S(1)) \
	X(54, EquipFists, S(1)) \
	X(55, ChooseAttackTarget, S(1)) \
	X(56, FaceRandomDirection, S(1)) \
	X(57, SendEvent3IfNoTarget, S(1)) \
	X(58, PlayRunAnimation, B(1) S(2)) \
	X(59, PlayWalkAnimation, B(1) S(2)) \
	X(60, PlayIdleAnimation, S(1)) \
	X(61, SetFacing, F(1) F(2) S(3)) \
	X(62, AimAtTarget, B(1) S(2)) \
	X(63, ScriptedWalk, S(1)) \
	X(64, ScriptedRun, S(1)) \
	X(65, ApplyQueuedAnimation, S(1)) \
	X(66, MeleeAttack, S(1)) \
	X(67, StoreTargetPosition, S(1)) \
	X(68, SpotPlayer, S(1)) \
	X(69, WaitEnterVehicle, S(1) S(2)) \
	X(70, WaitSubjectHeld, S(1)) \
	X(71, WalkToAndWait, S(1)) \
	X(72, StartAiming, S(1)) \
	X(73, StopAiming, S(1)) \
	X(74, AddTargetWatchObjective, B(1) S(2)) \
	X(75, SetScriptFlags, B(1) B(2) S(3)) \
	X(76, ExplodeVehicle, S(1)) \
	X(77, SpawnDriver, S(1) B(2) S(3)) \
	X(78, SetVehicleSpeedLimit, I(1) S(2)) \
	X(79, ChasePlayerInVehicle, S(1) S(2)) \
	X(80, ResumeChase, S(1) S(2)) \
	X(81, StopVehicle, S(1)) \
	X(82, SetScriptedVehicle, B(1) S(2)) \
	X(83, SetWheelParameter, I(1) I(2) S(3)) \
	X(84, RestorePlayerCamera, I(1)) \
	X(85, SetScriptedCamera, S(1) S(2) I(3)) \
	X(86, SetHudWidgetVisible, B(1)) \
	X(87, SetInputLocked, B(1)) \
	X(88, BeginCinematic, B(1)) \
	X(89, FinishCinematic, ) \
	X(90, FadeIn, I(1)) \
	X(91, FadeOut, I(1)) \
	X(92, ExplodeAtObject, S(1)) \
	X(93, Dialog, I(1) I(2) S(3) I(4) I(5) I(6) I(7)) \
	X(94, SaveCheckpoint, ) \
	X(95, HighlightHudWidgets, I(1)) \
	X(96, SpawnPickup, I(1) S(2)) \
	X(97, RemoveAllPickups, ) \
	X(98, SetFactionEnabled, B(1) I(2)) \
	X(99, MissionStart, I(1)) \
	X(100, MissionComplete, ) \
	X(101, SetObjectiveText, I(1)) \
	X(102, AchievementEvent, I(1)) \
	X(103, MissionIdMarker, I(1)) \
	X(104, DespawnObject, S(1)) \
	X(105, PlaceObjectAtMarker, S(1) S(2) B(3)) \
	X(106, TeleportCharacter, S(1) S(2)) \
	X(107, SetObjectKeepFlag, S(1)) \
	X(108, SetBehavior, I(1) S(2)) \
	X(109, SendEvent, I(1) S(2) I(3)) \
	X(110, ResetObject, S(1)) \
	X(111, SetDestinationFromGrid, S(1)) \
	X(112, SetRandomNavDestination, S(1)) \
	X(113, SetObjectMarker, B(1) I(2) S(3)) \
	X(115, ProtectObject, I(1) S(2)) \
	X(116, EnableCollision, S(1)) \
	X(117, DisableCollision, S(1)) \
	X(118, DamageObject, I(1) I(2) S(3)) \
	X(119, AssignPath, B(1) S(2) S(3)) \
	X(120, PlayObjectSound, I(1) S(2)) \
	X(121, PlayVoice, I(1) S(2)) \
	X(122, MakeCurrentPlayer, S(1)) \
	X(123, WaitTargetInView, S(1)) \
	X(124, StorePlayerPosition, ) \
	X(125, RestorePlayerPosition, ) \
	X(126, AttachNode, I(1) S(2)) \
	X(127, SetRole, S(1) S(2)) \
	X(128, ResetScript, I(1)) \
	X(129, CallScript, I(1)) \
	X(130, RestoreCheckpointIfFailed, ) \
	X(131, RunScript, I(1)) \
	X(134, SetWantedLevel, I(1)) \
	X(135, RaiseWantedLevel, I(1)) \
	X(136, LowerWantedLevel, I(1)) \
	X(137, ClearMissionObjectives, ) \
	X(138, AddTimerObjective, I(1)) \
	X(139, WaitTrackedObjectsLost, ) \
	X(140, Wait, I(1)) \
	X(141, WaitTargetsDown, S(1) S(2) S(3) S(4) S(5)) \
	X(142, MissionStartPoint, S(1)) \
	X(143, VehicleStartPoint, S(1) I(2) I(3) S(4) I(5)) \
	X(144, WaitTargetsDead, S(1) S(2) S(3) S(4) S(5)) \
	X(145, CaptureTarget, S(1)) \
	X(146, WaitEnterMarkedVehicle, S(1)) \
	X(147, WaitWantedLevel, B(1) I(2)) \
	X(148, RequireWantedLevel, B(1) I(2) I(3)) \
	X(149, PlayMusic, I(1) I(2)) \
	X(150, PlayJingle, I(1)) \
	X(151, SendRandomEvent, I(1) I(2) I(3)) \
	X(152, RepeatRandomEvent, I(1) I(2) I(3)) \
	X(153, SetCharacterGlobalMode, B(1)) \
	X(154, SetScriptedCharacter, B(1) S(2)) \
	X(155, StopMusic, I(1)) \
	X(156, StopJingle, I(1)) \
	X(157, WaitStreaming, B(1)) \
	X(158, Label, S(1)) \
	X(159, StartRaceCountdown, S(1)) \
	X(160, AddRaceOpponent, S(1) S(2) I(3)) \
	X(161, WaitRaceEnd, ) \
	X(162, SetTimeOfDay, I(1)) \
	X(163, CloseTutorial, ) \
	X(164, ShowBlockingTutorial, I(1) I(2)) \
	X(165, ShowTutorial, I(1) I(2)) \
	X(166, SetScriptVariable, I(1) I(2)) \
	X(167, WaitScriptVariable, I(1) I(2))

#endif
