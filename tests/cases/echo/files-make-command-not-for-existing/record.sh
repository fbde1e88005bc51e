# Notes every file the run asks it to make.
printf '%s\n' "$@" >> ran.txt
