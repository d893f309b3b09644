// Prints the Material Design 3 tonal-spot colour scheme of the brand seed
// #FFD400 for the light and the dark theme, as JSON, one line per brightness.
// The constants of ColorScheme::tonalSpotOfSeed (app_theme.cpp) were taken
// from this output; the design tests run it again and compare.
//
//   node app/utils/theme/tonal_scheme.mjs
import {Hct, SchemeTonalSpot, MaterialDynamicColors, hexFromArgb}
    from '@material/material-color-utilities';

const roles = [
  'primary', 'onPrimary', 'primaryContainer', 'onPrimaryContainer', 'inversePrimary',
  'secondary', 'onSecondary', 'secondaryContainer', 'onSecondaryContainer',
  'tertiary', 'onTertiary', 'tertiaryContainer', 'onTertiaryContainer',
  'error', 'onError', 'errorContainer', 'onErrorContainer',
  'surface', 'onSurface', 'surfaceDim', 'surfaceBright', 'surfaceContainerLowest',
  'surfaceContainerLow', 'surfaceContainer', 'surfaceContainerHigh', 'surfaceContainerHighest',
  'onSurfaceVariant', 'outline', 'outlineVariant', 'inverseSurface', 'inverseOnSurface',
  'shadow', 'scrim', 'surfaceTint',
];

const seed = Hct.fromInt(0xFFFFD400);
for (const dark of [false, true]) {
  const scheme = new SchemeTonalSpot(seed, dark, 0.0);
  const out = {brightness: dark ? 'dark' : 'light'};
  for (const role of roles) out[role] = hexFromArgb(MaterialDynamicColors[role].getArgb(scheme));
  console.log(JSON.stringify(out));
}
