// The page's side of the bridge: a function of the engine's way to send a text to the program.
(enviar) => {
  'use strict';
  // Tells this document from the one before it in the window, whose answers may still be on their way.
  const pagina = crypto.getRandomValues(new Uint32Array(4)).join('-');
  const pendentes = new Map();
  const ouvintes = [];
  let chamadas = 0;

  const invoke = (comando, argumentos) =>
    new Promise((cumprir, rejeitar) => {
      const id = `${pagina}/${++chamadas}`;
      enviar(JSON.stringify({ id, comando: String(comando), argumentos }));
      pendentes.set(id, { cumprir, rejeitar });
    });

  const listen = async (evento, ouvinte) => {
    await invoke('eventos:ouvir', { evento });
    ouvintes.push({ evento, ouvinte });
  };

  const resposta = (id, sucesso, valor) => {
    pendentes.get(id)?.[sucesso ? 'cumprir' : 'rejeitar'](valor);
    pendentes.delete(id);
  };

  const evento = (event, payload) => {
    // Each in a task of its own, so that one that throws doesn't silence the others.
    for (const inscrito of ouvintes) {
      if (inscrito.evento === event) queueMicrotask(() => inscrito.ouvinte({ event, payload }));
    }
  };

  Object.defineProperties(window, {
    LunaveilCasca: { value: Object.freeze({ invoke, listen }), enumerable: true },
    __lunaveilPonte: { value: Object.freeze({ resposta, evento }) },
  });
}
