#pragma once
// A role screen's private parts as its tests reach them: a control or dataset by its object name
// (the one of the type so named among the screen's own, those of the dialogs it holds left out),
// what has no object name to be found by (its lists, handlers and state) through the screen's
// accessor Acesso<Tela>: the friend each role screen declares (kit/tela_papel.h), defined by the
// role's tests in <role>/<role>_acesso.h with one ACESSO_ row per member they reach.

#include "entities/kit/tela_papel.h"
#include "platform/ui/forms.h"

#include <QList>
#include <QObject>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

// The screen's own part of the type named nome (not one of a dialog it holds); a screen without it,
// or with two, fails the test.
template <class T> T* parte(const QObject& tela, const char* nome)
{
    QList<T*> achadas = tela.findChildren<T*>(QString::fromLatin1(nome));
    achadas.removeIf([&](const T* p) {
        const QObject* o = p->parent();
        while (o && o != &tela && !qobject_cast<const tavro::ui::TForm*>(o))
            o = o->parent();
        return o != &tela;
    });
    if (achadas.size() != 1) {
        ADD_FAILURE() << tela.objectName().toStdString() << " has " << achadas.size() << " parts named " << nome;
        throw std::logic_error(nome);
    }
    return achadas.first();
}

template <class Tela> using Acesso = tavro::entities::TAcessoTeste<Tela>;

// A member datum by reference; a member function called with the arguments given; a static one.
// clang-format off
#define ACESSO_DADO(nome) template <class T> static auto& nome(T& t) { return t.nome; }
#define ACESSO_FUNCAO(nome) \
    template <class T, class... A> static decltype(auto) nome(T& t, A&&... a) { return t.nome(std::forward<A>(a)...); }
#define ACESSO_ESTATICA(nome) \
    template <class... A> static decltype(auto) nome(A&&... a) { return Tela::nome(std::forward<A>(a)...); }
// clang-format on
