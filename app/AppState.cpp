/*
 * Builds the shared AppState at its first use and picks the keyring, a set pointer going before
 * the system's.
 */
#include "app/AppState.h"

AppState& Shell()
{
    static AppState state;
    return state;
}

tw::SecretStore& Keyring()
{
    tw::SecretStore* keyring = Shell().g_keyring;
    return keyring ? *keyring : tw::SystemSecretStore();
}
