#!/usr/bin/env bash
# Makes the sample interview for new users: interview.wav (16 kHz, mono, 16-bit PCM) and the
# recogniser result interview.json that belongs to it, with the true time of every word.
#
# Every word is synthesised on its own and the pieces are joined with silences of known length, so
# each word's start and end in the recording are exact. A few words are deliberately "misheard":
# the recording says one word, the JSON holds another with a low score.
#
# Needs espeak-ng, sox and python3 (Debian: apt-get install espeak-ng sox python3).
# Usage: bash samples/make-sample.sh    (writes next to this script; takes about half a minute)
set -euo pipefail
cd "$(dirname "$0")"
for tool in espeak-ng sox soxi python3; do
    command -v "$tool" >/dev/null || { echo "make-sample.sh: $tool is missing" >&2; exit 1; }
done

# No dither: the silences stay digital silence and every run gives the same bytes.
export SOX_OPTS="-D -R"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One turn per line: the speaker (0 interviewer, 1 guest), a bar, the words as the recogniser
# writes them. said~heard: the recording says "said", the recogniser wrote "heard" (low score);
# word* a right word with a low score; word+ a right word with a middling score.
cat >"$work/dialogue.txt" <<'EOF'
0|Good morning, and welcome to Voices of Millbrook*. Today we talk about our town's history.
1|Thank you. My family came here in eighteen fifty+ two.
0|Why did people settle+ here?
1|Because of the river. The old water mill stood by the bridge, and farmers brought grain~rain from miles around.
0|When did the railway arrive?
1|In eighteen ninety*. After that the weavers~weathers built the red brick houses on Mill Lane+.
0|What happened to the mill?
1|It burned down in nineteen thirty one. My grandfather+ carried buckets~baskets of water all night.
0|And what stands there today?
1|The library, with a small museum+ of photographs.
0|Thank you for coming in.
1|My pleasure. Walk along the river, and look for the old weir~wire.
EOF

# The plan: one line per word with its speaker, the text to speak, the text recognised, the score
# and the silence after it in ms. Seeded, so every run makes the same files.
python3 - "$work/dialogue.txt" >"$work/plan.tsv" <<'EOF'
import random, re, sys
rng = random.Random(1852)
turns = [line.rstrip("\n").split("|", 1) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
for t, (speaker, text) in enumerate(turns):
    tokens = text.split()
    for i, token in enumerate(tokens):
        tail = re.search(r"[.,?!]*$", token).group(0)
        body = token[: len(token) - len(tail)]
        if "~" in body:
            said, heard = body.split("~")
            score = rng.uniform(0.20, 0.45)
        elif body.endswith("*"):
            said = heard = body[:-1]
            score = rng.uniform(0.35, 0.48)
        elif body.endswith("+"):
            said = heard = body[:-1]
            score = rng.uniform(0.60, 0.79)
        else:
            said = heard = body
            score = rng.uniform(0.85, 0.99)
        if i == len(tokens) - 1:
            pause = rng.randint(650, 850) if t + 1 < len(turns) else 600
        elif tail in (".", "?", "!"):
            pause = rng.randint(320, 400)
        elif tail == ",":
            pause = rng.randint(200, 260)
        else:
            pause = rng.randint(45, 85)
        print(f"{t}\t{speaker}\t{said}\t{heard + tail}\t{score:.3f}\t{pause}")
EOF

voices=("-v en-gb+f4 -p 70 -s 175" "-v en-us+m3 -p 28 -s 165")
lead_ms=500
sox -r 16000 -c 1 -b 16 -n "$work/lead.wav" trim 0 "$((lead_ms * 16))s"
pieces=("$work/lead.wav")
n=0
: >"$work/samples.tsv"
while IFS=$'\t' read -r turn speaker said heard score pause; do
    # shellcheck disable=SC2086 # the voice options are meant to split
    espeak-ng ${voices[$speaker]} -w "$work/raw.wav" "$said"
    # Cut the synthesiser's silence at both ends, then pad to a whole millisecond (16 samples).
    sox "$work/raw.wav" -r 16000 -c 1 -b 16 "$work/trim.wav" \
        silence 1 0.005 -55d reverse silence 1 0.005 -55d reverse
    samples=$(soxi -s "$work/trim.wav")
    padded=$(((samples + 15) / 16 * 16))
    sox "$work/trim.wav" "$work/w$n.wav" pad 0 "$((padded - samples))s"
    sox -r 16000 -c 1 -b 16 -n "$work/p$n.wav" trim 0 "$((pause * 16))s"
    echo "$padded" >>"$work/samples.tsv"
    pieces+=("$work/w$n.wav" "$work/p$n.wav")
    n=$((n + 1))
done <"$work/plan.tsv"
sox "${pieces[@]}" -r 16000 -c 1 -b 16 -e signed-integer interview.wav

python3 - "$work/plan.tsv" "$work/samples.tsv" "$lead_ms" >interview.json <<'EOF'
import json, sys
plan = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
lengths = [int(line) // 16 for line in open(sys.argv[2])]
at = int(sys.argv[3])
segments = []
for (turn, speaker, said, heard, score, pause), length in zip(plan, lengths):
    if not segments or segments[-1]["turn"] != turn:
        segments.append({"turn": turn, "speaker": f"SPEAKER_{int(speaker):02d}", "words": []})
    segments[-1]["words"].append((heard, at, at + length, score))
    at += length + int(pause)

def seconds(ms):
    return f"{ms // 1000}.{ms % 1000:03d}"

out = ['{', '  "segments": [']
for k, segment in enumerate(segments):
    words = segment["words"]
    text = " " + " ".join(w[0] for w in words)
    out.append("    {")
    out.append(f'      "start": {seconds(words[0][1])},')
    out.append(f'      "end": {seconds(words[-1][2])},')
    out.append(f'      "text": {json.dumps(text)},')
    out.append(f'      "speaker": "{segment["speaker"]}",')
    out.append('      "words": [')
    for j, (word, start, end, score) in enumerate(words):
        comma = "," if j + 1 < len(words) else ""
        out.append(f'        {{"word": {json.dumps(word)}, "start": {seconds(start)}, '
                   f'"end": {seconds(end)}, "score": {score}}}{comma}')
    out.append("      ]")
    out.append("    }" + ("," if k + 1 < len(segments) else ""))
out += ["  ],", '  "language": "en"', "}"]
print("\n".join(out))
EOF

# Self-check: every word's stretch holds sound, every pause is silent.
python3 - interview.json >"$work/stretches.tsv" <<'EOF'
import json, sys
words = [w for s in json.load(open(sys.argv[1]))["segments"] for w in s["words"]]
for i, w in enumerate(words):
    print(f"word\t{w['word']}\t{w['start']:.3f}\t{w['end']:.3f}")
    if i + 1 < len(words):
        print(f"pause\tafter {w['word']}\t{w['end']:.3f}\t{words[i + 1]['start']:.3f}")
EOF
bad=0
while IFS=$'\t' read -r kind label from to; do
    peak=$(sox interview.wav -n trim "$from" "=$to" stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
    if [[ $kind == word ]] && ! awk -v p="$peak" 'BEGIN {exit !(p != "-inf" && p > -30)}'; then
        echo "make-sample.sh: word \"$label\" at $from s is silent (peak $peak dB)" >&2
        bad=1
    elif [[ $kind == pause ]] && [[ $peak != -inf ]]; then
        echo "make-sample.sh: the pause $label at $from s is not silent (peak $peak dB)" >&2
        bad=1
    fi
done <"$work/stretches.tsv"
[[ $bad == 0 ]] || exit 1
echo "interview.wav: $(soxi -d interview.wav), $n words; interview.json: $(grep -c '"speaker"' interview.json) turns"
