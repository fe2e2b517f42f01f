#!/usr/bin/env bash
# Bakes a bank of one voiced scene. Usage: bake-audio.sh BAKER SOUND_FONT
set -euo pipefail
trap 'echo "Failed at line $LINENO." >&2' ERR
baker=$1 font=$2 root=$(mktemp -d)
trap 'rm -r "$root"' EXIT
cd "$root"
bake() { XDG_CACHE_HOME="$root/cache" "$baker" . baked "$font" 2>&1; }

mkdir -p Assets/Audio Assets/Dialogue
cat > Assets/Audio/Test.bank <<'END'
speaker OTTARO voice=awb
speaker "YOUNG FENNICK" voice=rms pitch=3
event VO/Written
  speak
event VO/Unwritten
  speak
END
cat > Assets/Dialogue/Written.screenplay <<'END'
A title
written

OTTARO  The kettle has been singing since dawn. Come down.
  (He waits.)
(BEAT)
@wave
YOUNG FENNICK  Not yet.
  I’m counting gears.
END

[ "$(bake)" = "Baked 2 of 2 sounds." ]
[ -z "$(bake)" ]
grep -q '"event:/VO/Unwritten"' baked/Assets/Audio/Bank.json

# Each speaker has just their own words, and the second begins a beat and a breath after the first has ended.
cd baked/Assets/Audio/VO/Written
words() { grep '^[A-Z]' "$1" | paste -sd'|'; }
milliseconds() { grep -oP '00:00:\K\d\d,\d+' "$1" | tr -d , | sed 's/^0*//'; }
[ "$(words OTTARO.srt)" = "The kettle has been singing since dawn.|Come down." ]
[ "$(words "YOUNG FENNICK.srt")" = "Not yet.|I’m counting gears." ]
mapfile -t first < <(milliseconds OTTARO.srt)
mapfile -t second < <(milliseconds "YOUNG FENNICK.srt")
((first[1] - first[0] > 1500 && first[1] - first[0] < 4000))
((second[0] - first[3] > 1400 && second[0] - first[3] < 1500))
cd "$root"

# A mistake is refused, with its place.
printf 'event Typo\n  tone 440 lenght=1\n' >> Assets/Audio/Test.bank
if output=$(bake); then false; fi
[ "$output" = "Test.bank:8: there is no option [lenght] here." ]
