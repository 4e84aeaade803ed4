// The page's half of text input (WebTextInput.cpp): the hidden field whose
// edits become the game's text events (0 insert, 1 compose, 2 delete
// backward, 3 return); the field itself stays empty.
Module.velmoInstallTextField = function() {
    if (document.getElementById('velmo-text')) return;
    const field = document.createElement('input');
    field.id = 'velmo-text';
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('aria-hidden', 'true');
    field.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0';
    const edit = function(kind, text) {
        const bytes = lengthBytesUTF8(text) + 1;
        const at = _malloc(bytes);
        stringToUTF8(text, at, bytes);
        _velmo_text_edit(kind, at);
        _free(at);
    };
    let composing = false;
    field.addEventListener('compositionstart', function() { composing = true; });
    field.addEventListener('compositionupdate', function(e) { edit(1, e.data || ''); });
    field.addEventListener('compositionend', function(e) {
        composing = false;
        edit(1, '');
        if (e.data) edit(0, e.data);
        field.value = '';
    });
    field.addEventListener('input', function(e) {
        if (composing) return;
        if (e.data) edit(0, e.data);
        field.value = '';
    });
    field.addEventListener('keydown', function(e) {
        if (composing) return;
        if (e.key == 'Backspace')
            edit(2, '');
        else if (e.key == 'Enter')
            edit(3, '');
        else
            return;
        e.preventDefault();
    });
    document.body.appendChild(field);
};
