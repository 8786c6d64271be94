#pragma once

// The intensity slider runs upside down (its top is 100 %), so the value Qt
// reports for it is 100 minus the intensity. Installed once, this makes
// screen readers hear and set the intensity itself, in percent.
void InstallIntensitySliderAccessible();
