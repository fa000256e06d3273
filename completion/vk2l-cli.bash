# bash completion for vk2l-cli: its commands and their options, files and folders where they are
# wanted, and for the commands that take mods the names of the mods that the launcher's list shows.

# The word being completed as the player typed it, less its quoting: Blue\ S and "Blue S both
# stand for the start of "Blue Skies".
_vk2l_cli_unquoted()
{
    local word=$1 k
    REPLY=
    case $word in
        \"* | \'*)
            REPLY=${word:1}
            return
            ;;
    esac
    for ((k = 0; k < ${#word}; k++)); do
        [[ ${word:k:1} == \\ ]] && ((k++))
        REPLY+=${word:k:1}
    done
}

# The mods' names that begin with the word; bash quotes them as it quotes file names.
# "mods --names" reads the mod folder without unpacking or changing anything.
_vk2l_cli_mod_names()
{
    local program=$1 name
    _vk2l_cli_unquoted "$2"
    local typed=$REPLY
    compopt -o filenames 2>/dev/null
    while IFS= read -r name; do
        [[ -n $name && $name == "$typed"* ]] && COMPREPLY+=("$name")
    done < <("$program" mods --names 2>/dev/null)
}

_vk2l_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]/#\~/$HOME} # the vk2l-cli being completed, for its mod names
    local commands='status folders untagged mods select unselect order files show install remove list settings backup restore conflicts launch doctor help'
    COMPREPLY=()

    # The command and its subcommand: the first words that are not options. After "--" the rest
    # is the program that launch hands over to, and its arguments.
    local command= sub= i dashes=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --) dashes=$i ;;
            -*) ;;
            *)
                if [[ -n $dashes ]]; then
                    :
                elif [[ -z $command ]]; then
                    command=${COMP_WORDS[i]}
                elif [[ -z $sub ]]; then
                    sub=${COMP_WORDS[i]}
                fi
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W '--help --version' -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        fi
        return
    fi
    if [[ -n $dashes ]]; then
        if ((COMP_CWORD == dashes + 1)); then
            mapfile -t COMPREPLY < <(compgen -c -- "$cur")
        else
            compopt -o default 2>/dev/null
        fi
        return
    fi

    local options=--help
    case $command in
        status | conflicts) options+=' --json' ;;
        folders)
            case $prev in
                --game | --mods)
                    compopt -o dirnames 2>/dev/null
                    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
                    return
                    ;;
            esac
            options+=' --game --mods'
            ;;
        untagged)
            [[ $cur != -* ]] && mapfile -t COMPREPLY < <(compgen -W 'on off' -- "$cur")
            ;;
        mods) options+=' --json --yes --no --names' ;;
        doctor) options+=' --json --repair --yes' ;;
        restore) options+=' --yes' ;;
        select | unselect)
            [[ $command == select ]] && options+=' --none'
            [[ $cur != -* ]] && _vk2l_cli_mod_names "$program" "$cur"
            ;;
        order)
            options+=' --top --bottom --before --after'
            [[ $cur != -* ]] && _vk2l_cli_mod_names "$program" "$cur"
            ;;
        show | remove)
            [[ $command == show ]] && options+=' --json' || options+=' --yes'
            [[ $cur != -* ]] && _vk2l_cli_mod_names "$program" "$cur"
            ;;
        files) options+=' --json' ;;
        install)
            [[ $prev == --name ]] && return
            options+=' --name --replace'
            if [[ $cur != -* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            fi
            ;;
        list)
            if [[ -z $sub ]]; then
                [[ $cur != -* ]] && mapfile -t COMPREPLY < <(compgen -W 'save load' -- "$cur")
            elif [[ $sub == load && $cur == -* ]]; then
                options+=' --strict'
            elif [[ $cur != -* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            fi
            ;;
        settings)
            if [[ -z $sub ]]; then
                [[ $cur != -* ]] && mapfile -t COMPREPLY < <(compgen -W 'show set' -- "$cur")
            elif [[ $sub == show ]]; then
                options+=' --json'
            fi
            ;;
        help)
            # help COMMAND [SUBCOMMAND]: the words of the command whose usage is wanted.
            if [[ $cur != -* ]]; then
                if [[ -z $sub ]]; then
                    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
                elif ((COMP_CWORD == 3)); then
                    case $sub in
                        list) mapfile -t COMPREPLY < <(compgen -W 'save load' -- "$cur") ;;
                        settings) mapfile -t COMPREPLY < <(compgen -W 'show set' -- "$cur") ;;
                    esac
                fi
            fi
            ;;
        launch)
            if [[ $prev == --list ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                return
            fi
            options+=' --yes --no-start --rebuild --json --list --strict --'
            ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    fi
}

complete -F _vk2l_cli vk2l-cli
