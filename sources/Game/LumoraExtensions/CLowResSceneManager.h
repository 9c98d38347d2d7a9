#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CLOWRESSCENEMANAGER_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CLOWRESSCENEMANAGER_H

#include "Game/LumoraExtensions/CCustomSceneManager.h"

//! The second scene of the far layer: the town's level-of-detail model and the ocean. Never
//! updated or drawn through drawAll; the main manager calls drawLowRes and drawWater. Its lists
//! are rebuilt at every draw.
class CLowResSceneManager : public CCustomSceneManager
{
public:
	using CCustomSceneManager::CCustomSceneManager;

	void setFarValue(float value) { farValue = value; }
	float getFarValue() const { return farValue; }

	//! The solid pass of the low-resolution scene, from the camera's far value to farValue, with
	//! the driver's batching off.
	void drawLowRes(CCustomSceneManager* main);
	//! The ocean alone (every other child of the root hidden meanwhile), with the projection the
	//! caller set. Unless profile switch 1 is set the ocean stays hidden afterwards so drawLowRes
	//! does not draw it again.
	void drawWater(CCustomSceneManager* main);

private:
	friend class CCustomSceneManager;
	//! Registers the root's tree with distances taken from the camera.
	void registerFrom(lumora::scene::ICameraSceneNode* camera);

	float farValue = 20000.0f;
};

#endif
