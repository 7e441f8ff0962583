# The languages the game's own voice speaks; each needs its lines in the
# lines' table and a tuning in make_voice.sh (Basque's site clips at a
# higher rate, which keeps the "z" that starts "Zer ..."). Galician has no
# voice to make it with.
# Internal, so that a build folder made before a language was added takes
# it at its next configure; the tests (tests/voice) read the same list, and
# the web build (host/web/) puts each language's site pack in the site.
set(CUERPO_OWN_VOICE_LANGUAGES es ca eu en CACHE INTERNAL "Languages of the game's own voice")
