# bash completion for vk2l-pod: its commands, then archives and folders.

_vk2l_pod()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W 'list unpack pack verify --help --version' -- "$cur")
        return
    fi
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--help' -- "$cur")
        return
    fi
    # pack takes a folder first, unpack a folder second; every other argument is an archive.
    local command=${COMP_WORDS[1]}
    if [[ ($command == pack && COMP_CWORD -eq 2) || ($command == unpack && COMP_CWORD -eq 3) ]]; then
        compopt -o dirnames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

complete -F _vk2l_pod vk2l-pod
