/*
 * Gives a test shared-memory names of its own, built around a fresh UUID, so tests running side by
 * side never meet each other's records, and unlinks them at the end.
 */
#pragma once

#include <SharedBlock.h>
#include <SharedMapOptions.h>

#include <QUuid>
#include <sys/mman.h>

// Shared map settings of this test alone.
struct PrivateSharedNames
{
    SharedMapOptions::Names names;
    PrivateSharedNames()
    {
        const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::Id128);
        names.block = "tunneltest-" + tag;
        names.lock = "tunneltest-lock-" + tag;
    }
    ~PrivateSharedNames()
    {
        for (const QByteArray& n : {names.block, names.lock, names.lock + ".users"})
            shm_unlink(("/" + SharedBlock::userName(n)).constData());
    }
};
