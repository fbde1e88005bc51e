# Stands in for a build system: notes its arguments, then makes the missing script.
printf '%s\n' "$#" "$1" >> ran.txt
printf 'echo("made by the make command");\n' > "$1"
