#pragma once
// The combat core's content made in code: the animator state behaviours by name and the object
// templates of the common effects and their managers by resource path ("Effects/Hit",
// "Managers/CommonEffectGunner"). Runs once per process; the first fighter made registers it too.
void RegisterCoreContent();
