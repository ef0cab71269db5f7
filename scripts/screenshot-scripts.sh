#!/bin/sh
# The screenshots of docs/bidi.png and docs/devanagari.png (each also -dark): a file that mixes
# Hebrew, Arabic and English lines, and one of Devanagari with Thai, Bengali and Tamil, under a
# light desktop theme and a dark one.
# Usage: scripts/screenshot-scripts.sh [out-dir] [binary]
set -eu
out=$(realpath "${1:-docs}")
bin=$(realpath "${2:-build/nudax}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/mixed.txt" <<'TXT'
Mixed lines: English, עברית and العربية side by side.
שלום עולם! זוהי שורה בעברית עם מספר 123 ומילה English.
مرحبا بالعالم، هذا سطر بالعربية فيه رقم ٤٥٦ وكلمة English.
The word "שלום" means peace; "سلام" too (see [שלום] and (سلام)).
A right-to-left line wraps per row and is aligned to the right edge:
אחת שתיים שלוש ארבע חמש שש שבע שמונה תשע עשר אחת עשרה שתים עשרה שלוש עשרה ארבע עשרה חמש עשרה
TXT
cat > "$tmp/devanagari.txt" <<'TXT'
हिन्दी देवनागरी लिपि में लिखी जाती है।
क्षत्रिय, ज्ञान, श्री, द्वार, प्रेम — conjuncts and marks.
नमस्ते दुनिया! यह एक परीक्षण पंक्ति है।
Thai: ภาษาไทย สวัสดีครับ  Bengali: বাংলা ভাষা  Tamil: தமிழ் மொழி
TXT
cat > "$tmp/select.sh" <<'SH'
xdotool key ctrl+Home Down Down Down shift+End
sleep 0.5
SH
"$(dirname "$0")/shoot-light-and-dark.sh" "$tmp/mixed.txt" 760 300 bidi "$out" "$bin" "$tmp/select.sh"
"$(dirname "$0")/shoot-light-and-dark.sh" "$tmp/devanagari.txt" 760 260 devanagari "$out" "$bin"
