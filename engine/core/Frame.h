#pragma once
/// The order of one frame, Engine::Step. Every phase runs on the main thread.
///
///  1. posted work (Engine::Post from other threads)
///  2. input                      Module::OnInput
///  3. pending Start              components enabled and active since the last frame
///  4. physics step and triggers  Module::OnPhysics(scaled delta)
///  5. navigation agents          Module::OnNavigation(scaled delta)
///  6. Update                     in creation order, only components that override it
///  7. timed steps                routines whose wait is over, earliest wake first
///  8. end-of-frame destroys      OnDisable, OnDestroy; references read null afterwards
///  9. scene load                 Module::OnBeforeSceneLoad, old scene destroyed, builder,
///                                Awake/OnEnable of the new scene, Module::OnSceneLoaded;
///                                a load asked for meanwhile waits for the next frame's end
/// 10. render                     Module::OnRender
///
/// Game time advances by unscaled × time scale before phase 1.
